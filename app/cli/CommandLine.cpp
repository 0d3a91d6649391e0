#include "app/cli/CommandLine.h"

namespace wightmoor_cli {

CommandLine::CommandLine(CLI::App& app) : app_(app) {
    app.set_help_flag();
    app.allow_extras();
}

CLI::Option* CommandLine::Value(CLI::App& on, const std::string& name, const std::string& needs,
                                std::function<void(const std::string&)> read) {
    needs_[name] = needs;
    CLI::Option* o = on.add_option_function<std::string>(name, std::move(read));
    // At once as each value comes, so faults are found in command-line order; a second use
    // of the option reaches the reader again.
    o->trigger_on_parse();
    o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    return o;
}

CLI::Option* CommandLine::Text(CLI::App& on, const std::string& name, const std::string& what, std::string& out) {
    return Value(on, name, "a value", [name, what, &out](const std::string& v) {
        if (v.empty()) throw Refused(name + " needs " + what + ", not ''");
        out = v;
    });
}

CLI::Option* CommandLine::Flag(CLI::App& on, const std::string& names, std::function<void()> set) {
    CLI::Option* o = on.add_flag_callback(names, std::move(set));
    o->disable_flag_override();
    o->trigger_on_parse();
    return o;
}

CLI::Option* CommandLine::Flag(CLI::App& on, const std::string& names, bool& out) {
    return Flag(on, names, [&out] { out = true; });
}

CLI::Option* CommandLine::Positional(CLI::App& on, const std::string& name, std::string& out) {
    return on.add_option(name, out);
}

std::string CommandLine::Parse(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them from the back
    try {
        app_.parse(reversed);
    } catch (const CLI::ArgumentMismatch& e) {
        const std::string what = e.what();
        // A flag given a value: "headless was given a disallowed flag override".
        const std::string override = " was given a disallowed flag override";
        if (what.ends_with(override)) return "--" + what.substr(0, what.size() - override.size()) + " takes no value";
        // A value missing: CLI11 names the option first, "--frames: 1 required TEXT missing".
        const std::string name = what.substr(0, what.find(':'));
        auto it = needs_.find(name);
        return name + " needs " + (it != needs_.end() ? it->second : "a value");
    } catch (const CLI::ParseError& e) {
        return e.what();
    }
    return {};
}

std::optional<std::string> FirstUnexpected(const CLI::App& app) {
    std::vector<std::string> rest = app.remaining();
    if (rest.empty()) return std::nullopt;
    return rest.front();
}

}  // namespace wightmoor_cli
