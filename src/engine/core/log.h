#pragma once

// An error is a fault of the program, and fails any test or journey that does not declare it. A failure that is
// to be expected (the network, a refusal, a bad reply, bad stored data) is a warning. Any thread may log.

#include <functional>
#include <string>
#include <string_view>

#include <fmt/core.h>

namespace pertasa {

enum class LogLevel { Info, Warning, Error };

void logLine(LogLevel level, std::string_view message);

template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
    logLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// While it lives, log lines go to its function instead of standard error. The newest one wins.
class LogSink {
public:
    using Receiver = std::function<void(LogLevel, std::string_view)>;

    explicit LogSink(Receiver receiver);
    ~LogSink();
    LogSink(const LogSink&) = delete;
    LogSink& operator=(const LogSink&) = delete;

private:
    Receiver receiver_;
};

}  // namespace pertasa
