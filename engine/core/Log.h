#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogMessage {
    LogLevel level;
    std::string text;
};

// The world's log: every message goes to stderr (unless echo is off) and is kept, so tests and
// tools can read what the game reported. Keeps the most recent messages up to a capacity.
class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::deque<LogMessage>& messages() const { return messages_; }
    // True when a kept message contains the text (at the given level, or at any level).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear() { messages_.clear(); }

    // Echo to stderr: on by default; tests switch it off to keep their output readable.
    void SetEcho(bool echo) { echo_ = echo; }
    bool echo() const { return echo_; }
    void SetCapacity(size_t capacity) { capacity_ = capacity; }

private:
    std::deque<LogMessage> messages_;
    size_t capacity_ = 10000;
    bool echo_ = true;
};

}  // namespace engine
