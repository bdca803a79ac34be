/*
 * Serves queued jobs in batches, with one transaction for each batch, and answers after it has
 * ended. A request that still lacks a password result moves to the second queue, has it computed
 * on the other thread, and comes back to the first queue to be served from its start.
 */
#include "backend/worker.h"

#include "engine/core/log.h"

namespace pertasa::backend {

namespace {

// Also bounds how late a due tick is noticed when no job arrives to wake the thread.
constexpr auto kLongestIdle = std::chrono::milliseconds(100);
/// Bounds how long the first job of a batch waits for its answer.
constexpr std::size_t kLargestBatch = 128;

/// A fault in one socket event must not take the others of its batch, or the server, with it.
void contained(const std::function<void()>& work) {
    try {
        work();
    } catch (const StorageError& error) {
        logWarning("{}", error.what());
    } catch (const std::exception& error) {
        logError("{}", error.what());
    }
}

}  // namespace

void Worker::Queue::push(Job job) {
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(std::move(job));
    // Waking one thread is enough, as each queue is emptied by a single thread.
    arrived_.notify_one();
}

std::vector<Worker::Job> Worker::Queue::take(const std::stop_token& stop, std::size_t most) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, stop, kLongestIdle, [this] { return !jobs_.empty(); });
    std::vector<Job> taken;
    for (; !jobs_.empty() && taken.size() < most; jobs_.pop_front()) taken.push_back(std::move(jobs_.front()));
    return taken;
}

void Worker::submit(std::shared_ptr<Request> request, Answer answer) {
    jobs_.push({std::move(request), std::move(answer)});
}

void Worker::submit(std::function<void(Hub&)> work) {
    jobs_.push({.work = std::move(work)});
}

void Worker::runBatches(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        std::vector<Job> batch = jobs_.take(stop, kLargestBatch);
        // The tick comes after the jobs taken and shares their transaction, so a batch can hold
        // 129.
        if (core_.hub.isTickDue()) batch.push_back({.work = &Hub::tick});
        if (!batch.empty()) runBatch(batch);
    }
}

void Worker::runBatch(std::vector<Job>& batch) {
    // The batch stands or falls as one: if it cannot be stored, every request in it gets the
    // storage failure, even one that had a response or was waiting for a password.
    const bool stored = core_.transact([&] {
        for (Job& job : batch) {
            if (job.work) contained([&] { job.work(core_.hub); });
            if (job.request) job.response = serve(core_, *job.request);
        }
    });
    for (Job& job : batch) {
        if (!job.request) continue;
        if (stored && !job.response) {
            passwordJobs_.push(std::move(job));
        } else {
            job.answer(stored ? std::move(*job.response) : storageFailure());
        }
    }
}

void Worker::hashPasswords(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        for (Job& job : passwordJobs_.take(stop, 1)) {
            // The core thread has handed this job over whole, so it does not touch the request's
            // passwords meanwhile.
            job.request->passwords.doPendingWork();
            jobs_.push(std::move(job));
        }
    }
}

}  // namespace pertasa::backend
