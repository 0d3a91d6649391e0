#include <cstdio>
#include <deque>

#include "app/cli/CommandLine.h"
#include "app/wightmoor-content/Commands.h"

namespace content_tool {

namespace {

// To add a subcommand, add a line here and its function in a .cpp file of this folder.
const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"check", {{"DIR", "a content folder", false}},
         "load a content folder and print every problem as 'file: json-path: message'", &Check},
        {"dump", {{"ID", "an asset id", true}, {"DIR", "a content folder", false}},
         "print a loaded asset (data asset, template, scene) as JSON", &Dump},
        {"render-audio", {{"ID", "a sound or tune id", true}, {"OUT.wav", "the file to write", true}},
         "write a sound (sounds/...) or a tune (music/...) as a WAV file to listen to", &RenderAudio},
    };
    return commands;
}

std::string Shown(const Command& c) {
    std::string s = c.name;
    for (const Argument& a : c.arguments) s += std::string(" ") + (a.required ? a.name : "[" + std::string(a.name) + "]");
    return s;
}

void PrintUsage(std::ostream& err) {
    err << "usage: wightmoor-content COMMAND [ARGS]\n\ncommands:\n";
    for (const Command& c : Commands()) {
        char line[256];
        std::snprintf(line, sizeof line, "  %-22s %s\n", Shown(c).c_str(), c.summary);
        err << line;
    }
    err << "\nDIR defaults to the game's content folder. Exit status: 0 clean, 1 problems, 2 bad usage.\n";
}

// A subcommand as the command line gave it.
struct Given {
    const Command* command;
    CLI::App* app;
    std::vector<std::string> values;  // one per argument, empty when not given
    std::vector<CLI::Option*> options;
};

// Empty when the command line is good, else the reason. `chosen` is the command to run (null
// for help).
std::string Read(const std::vector<std::string>& args, std::deque<Given>& given, const Given*& chosen, bool& help) {
    CLI::App app{"wightmoor-content"};
    wightmoor_cli::CommandLine cli(app);
    cli.Flag(app, "--help,-h", help);
    CLI::App* helpCommand = app.add_subcommand("help");
    for (const Command& c : Commands()) {
        Given& g = given.emplace_back(Given{&c, app.add_subcommand(c.name), {}, {}});
        g.values.resize(c.arguments.size());
        for (size_t i = 0; i < c.arguments.size(); ++i) {
            g.options.push_back(cli.Positional(*g.app, c.arguments[i].name, g.values[i]));
        }
    }
    app.require_subcommand(0, 1);
    if (std::string why = cli.Parse(args); !why.empty()) return why;
    if (auto extra = wightmoor_cli::FirstUnexpected(app)) return "unknown command '" + *extra + "'";
    if (helpCommand->parsed()) help = true;
    if (help) return {};
    for (const Given& g : given) {
        if (!g.app->parsed()) continue;
        chosen = &g;
        if (auto extra = wightmoor_cli::FirstUnexpected(*g.app)) {
            if (extra->starts_with('-')) return std::string(g.command->name) + ": unknown option '" + *extra + "'";
            return std::string(g.command->name) + ": one argument too many, '" + *extra + "' (" + Shown(*g.command) + ")";
        }
        for (size_t i = 0; i < g.values.size(); ++i) {
            const Argument& a = g.command->arguments[i];
            // Given empty ("$DIR" unset) is not the same as left out: it would check the default.
            if (g.values[i].empty() && g.options[i]->count() > 0) {
                return std::string(g.command->name) + ": " + a.name + " (" + a.what + ") is empty";
            }
            if (a.required && g.values[i].empty()) {
                return std::string(g.command->name) + " needs " + a.name + " (" + a.what + ")";
            }
        }
        return {};
    }
    return "no command given";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::deque<Given> given;  // stable addresses: CLI11 writes the values in place
    const Given* chosen = nullptr;
    bool help = false;
    if (std::string why = Read(args, given, chosen, help); !why.empty()) {
        err << "wightmoor-content: " << why << "\n";
        PrintUsage(err);
        return 2;
    }
    if (help) {
        PrintUsage(err);
        return 0;
    }
    int status = chosen->command->run(chosen->values, out, err);
    if (status == 2) PrintUsage(err);
    return status;
}

}  // namespace content_tool
