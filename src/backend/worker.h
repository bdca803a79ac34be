#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "backend/core.h"

namespace pertasa::backend {

/// The threads behind the network: one owns the Core and commits whatever has queued up in one go, and another
/// hashes passwords. Any thread may hand them work.
class Worker {
public:
    using Answer = std::function<void(Response)>;

    explicit Worker(Core& core) : core_(core) {}

    /// `answer` is called on the worker's thread, after the commit.
    void submit(std::shared_ptr<Request> request, Answer answer);
    /// Runs inside the next transaction.
    void submit(std::function<void(Hub&)> work);

private:
    struct Job {
        std::shared_ptr<Request> request;
        Answer answer;
        std::function<void(Hub&)> work;
        std::optional<Response> response;
    };

    class Queue {
    public:
        void push(Job job);
        /// Waits a short while for the first job, and then takes at most this many.
        std::vector<Job> take(const std::stop_token& stop, std::size_t most);

    private:
        std::mutex mutex_;
        std::condition_variable_any arrived_;
        std::deque<Job> jobs_;
    };

    void runBatches(const std::stop_token& stop);
    void runBatch(std::vector<Job>& batch);
    void hashPasswords(const std::stop_token& stop);

    Core& core_;
    Queue jobs_, passwordJobs_;
    std::jthread coreThread_{[this](const std::stop_token& stop) { runBatches(stop); }};
    std::jthread passwordThread_{[this](const std::stop_token& stop) { hashPasswords(stop); }};
};

}  // namespace pertasa::backend
