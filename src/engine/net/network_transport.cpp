// HTTP runs on libcurl's non-blocking interface, moved on by one worker thread so that a reply does not need a frame
// for each step of its exchange.

#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/net/transport.h"
#include "engine/net/web_socket.h"

namespace pertasa {

namespace {

constexpr long kTimeOutSeconds = 20;
constexpr std::size_t kLargestReply = 16 << 20;
constexpr int kIdlePollMilliseconds = 1000;

class Exchange {
public:
    Exchange(RequestId id, const HttpRequest& request) : id_(id) {
        curl_easy_setopt(handle_, CURLOPT_URL, request.url.c_str());
        // Addresses of pictures come from the server; they must not reach local files.
        curl_easy_setopt(handle_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle_, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(handle_, CURLOPT_TIMEOUT, kTimeOutSeconds);
        curl_easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle_, CURLOPT_WRITEFUNCTION, &Exchange::append);
        curl_easy_setopt(handle_, CURLOPT_WRITEDATA, &content_);
        if (!request.body) return;
        headers_ = curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/json"), "Expect:");
        curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
        curl_easy_setopt(handle_, CURLOPT_COPYPOSTFIELDS, request.body->data());
        // On a reused connection that dies, curl sends the request again unasked, and a purchase could count twice.
        curl_easy_setopt(handle_, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(handle_, CURLOPT_FORBID_REUSE, 1L);
    }
    ~Exchange() {
        curl_easy_cleanup(handle_);
        curl_slist_free_all(headers_);
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    CURL* handle() const { return handle_; }

    std::pair<RequestId, Reply> finish(CURLcode result) {
        if (result != CURLE_OK) return {id_, {0, {}, curl_easy_strerror(result)}};
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        return {id_, {static_cast<int>(status), std::move(content_)}};
    }

private:
    static std::size_t append(char* bytes, std::size_t, std::size_t count, void* content) {
        return static_cast<std::string*>(content)->append(bytes, count).size() <= kLargestReply ? count : 0;
    }

    RequestId id_;
    CURL* handle_ = curl_easy_init();
    curl_slist* headers_ = nullptr;
    std::string content_;
};

class NetworkTransport final : public Transport {
public:
    ~NetworkTransport() override {
        worker_.request_stop();
        curl_multi_wakeup(multi_);
        worker_.join();
        for (const auto& [handle, exchange] : running_) curl_multi_remove_handle(multi_, handle);
        curl_multi_cleanup(multi_);
    }

    void startRequest(RequestId id, HttpRequest request) override {
        const std::scoped_lock lock(mutex_);
        waiting_.push_back(std::make_unique<Exchange>(id, request));
        curl_multi_wakeup(multi_);
    }

    std::vector<std::pair<RequestId, Reply>> takeReplies() override {
        const std::scoped_lock lock(mutex_);
        return std::exchange(ended_, {});
    }

    std::unique_ptr<Link> openLink(const std::string& url) override { return openWebSocket(url); }

private:
    void work(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            admitWaiting();
            int stillRunning = 0;
            curl_multi_perform(multi_, &stillRunning);
            collectEnded();
            curl_multi_poll(multi_, nullptr, 0, kIdlePollMilliseconds, nullptr);
        }
    }

    void admitWaiting() {
        const std::scoped_lock lock(mutex_);
        for (auto& exchange : std::exchange(waiting_, {})) {
            CURL* handle = exchange->handle();
            curl_multi_add_handle(multi_, handle);
            running_[handle] = std::move(exchange);
        }
    }

    void collectEnded() {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            const auto entry = running_.extract(message->easy_handle);
            const std::scoped_lock lock(mutex_);
            ended_.push_back(entry.mapped()->finish(message->data.result));
            curl_multi_remove_handle(multi_, entry.key());
        }
    }

    CURLM* multi_ = curl_multi_init();
    std::map<CURL*, std::unique_ptr<Exchange>> running_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Exchange>> waiting_;
    std::vector<std::pair<RequestId, Reply>> ended_;
    std::jthread worker_{[this](const std::stop_token& stop) { work(stop); }};
};

}  // namespace

std::unique_ptr<Transport> makeNetworkTransport() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return std::make_unique<NetworkTransport>();
}

}  // namespace pertasa
