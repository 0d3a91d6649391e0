/*
 * Keeps a bounded queue of messages, echoing each to stderr on the way in, and answers text
 * queries by scanning the queue from its oldest entry.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view text) {
    if (echo_) {
        const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
        // A string_view need not end in a null, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    // With no capacity the test below would pop from an empty deque.
    if (capacity_ == 0) return;
    if (messages_.size() >= capacity_) messages_.pop_front();
    messages_.push_back({level, std::string(text)});
}

bool Log::Contains(std::string_view text) const {
    for (const LogMessage& m : messages_) {
        if (m.text.find(text) != std::string::npos) return true;
    }
    return false;
}

bool Log::Contains(LogLevel level, std::string_view text) const {
    for (const LogMessage& m : messages_) {
        if (m.level == level && m.text.find(text) != std::string::npos) return true;
    }
    return false;
}

size_t Log::Count(std::string_view text) const {
    size_t n = 0;
    for (const LogMessage& m : messages_) n += m.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
