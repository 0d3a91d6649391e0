#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace wightmoor_cli {

// Reads a command line with CLI11 and words what is wrong the way our tools always have:
// "--frames needs a value", or the message a value's reader refused it with. Every value is
// handed to its reader as it is parsed, in command-line order, so the first fault is the one
// reported. CLI11's own help flag and messages are not used: each tool prints its own usage.
// Arguments nobody takes (unknown options, stray words) are kept on the app they came to, for
// the tool to name (FirstUnexpected).
class CommandLine {
public:
    // Takes CLI11's help flag off `app` (and so off the subcommands added after) and lets it
    // keep unexpected arguments.
    explicit CommandLine(CLI::App& app);

    // A value option of `on` (the app or one of its subcommands). `read` gets each value as
    // given and may throw Refused; `needs` finishes "NAME needs ..." for a missing value.
    CLI::Option* Value(CLI::App& on, const std::string& name, const std::string& needs,
                       std::function<void(const std::string&)> read);
    // A value option read as text that must not be empty: "--scene needs a scene id, not ''"
    // (`what` is "a scene id").
    CLI::Option* Text(CLI::App& on, const std::string& name, const std::string& what, std::string& out);
    // A flag of `on` ("--headless", or "--help,-h" for two names); `set` runs when it is given.
    // A flag takes no value: "--headless=no" is refused, not read as false.
    CLI::Option* Flag(CLI::App& on, const std::string& names, std::function<void()> set);
    CLI::Option* Flag(CLI::App& on, const std::string& names, bool& out);
    // A positional argument of `on`, read as text.
    CLI::Option* Positional(CLI::App& on, const std::string& name, std::string& out);

    // Parses the arguments (without the program name): empty on success, else the message.
    std::string Parse(const std::vector<std::string>& args);

private:
    CLI::App& app_;
    std::map<std::string, std::string> needs_;  // by option name
};

// What a value's reader throws to refuse it; the message is shown as it stands.
struct Refused : CLI::ValidationError {
    explicit Refused(std::string message) : CLI::ValidationError(std::move(message)) {}
};

// The first argument `app` kept for nobody, if any.
std::optional<std::string> FirstUnexpected(const CLI::App& app);

}  // namespace wightmoor_cli
