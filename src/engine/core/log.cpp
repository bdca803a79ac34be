#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace pertasa {

namespace {

std::recursive_mutex logMutex;
std::vector<const LogSink::Receiver*> receivers;

}  // namespace

void logLine(LogLevel level, std::string_view message) {
    const std::scoped_lock lock(logMutex);
    if (!receivers.empty()) return (*receivers.back())(level, message);
    const char* label = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fputs(fmt::format("{}{}\n", label, message).c_str(), stderr);
}

LogSink::LogSink(Receiver receiver) : receiver_(std::move(receiver)) {
    const std::scoped_lock lock(logMutex);
    receivers.push_back(&receiver_);
}

LogSink::~LogSink() {
    const std::scoped_lock lock(logMutex);
    std::erase(receivers, &receiver_);
}

}  // namespace pertasa
