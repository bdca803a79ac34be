// The clients against a stock Socket.IO server, which also answers plain HTTP.

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/core/strings.h"
#include "engine/net/http.h"
#include "engine/net/reply_queue.h"
#include "engine/net/socket_client.h"
#include "tests/engine/fixture.h"

namespace pertasa {
namespace {

// Runs on the real clock, because the server is a separate process. The fixture is not an
// EngineTest, so a logged error does not fail these tests.
class Net : public testing::Test {
protected:
    void SetUp() override {
        std::array<char, 64> line{};
        // The server's first line is its port. Reading it blocks until the server has printed it,
        // so no request is sent too early.
        ASSERT_TRUE(std::fgets(line.data(), line.size(), peer.get()))
            << "node did not start; run scripts/setup --tests";
        url = "http://127.0.0.1:" + std::string(trim(line.data()));
        world.provide<Transport>(makeNetworkTransport());
    }
    void TearDown() override {
        bool stopped = false;
        // The handler writes to a local, so the wait must follow. The server has to end as well,
        // since closing the pipe waits for the process.
        service<Http>().get(url + "/stop", nullptr, [&](const Reply&) { stopped = true; });
        eventually([&] { return stopped; });
    }

    /// The limit only keeps a broken build from hanging.
    bool eventually(const std::function<bool()>& condition) {
        // Stepping the world gives the handlers their chance to run. A condition that already
        // holds costs no step, and it is asked once more at the end, so it must have no side
        // effects.
        for (const double limit = clock.steady() + 60; !condition() && clock.steady() < limit; world.step()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    // Declared first and so destroyed last, after the world and its connections.
    std::unique_ptr<FILE, int (*)(FILE*)> peer{popen("node tests/system/stock_server.js", "r"), pclose};
    std::string url;
    // The world keeps a pointer to the clock, so the clock must come before it and outlive it.
    SystemClock clock;
    World world{{.clock = &clock}};
};

TEST_F(Net, TheSocketConnectsAcknowledgesAnswersPingsAndReconnects) {
    SocketClient& socket = world.root().addChild("socket").add<SocketClient>();
    int connects = 0, disconnects = 0, pongs = 0;
    Json greeting, answer, pair, bare;
    socket.onConnected = [&] { ++connects; };
    socket.onDisconnected = [&] { ++disconnects; };
    socket.on("hello", [&](const Json& data) { greeting = data; });
    socket.on("pongHeard", [&](const Json&) { ++pongs; });
    socket.connect(url);
    // Nothing has stepped the world since `connect`, so the socket is not yet open and the message
    // is refused.
    EXPECT_FALSE(socket.emit("too early"));

    ASSERT_TRUE(eventually([&] { return greeting.exists(); }));
    EXPECT_EQ(greeting["text"].asString(), "سلام");
    const Json sent = Json::object({{"text", "خوبی؟"}, {"n", 3}});
    socket.emit("echo", sent, [&](const Json& arguments) { answer = arguments; });
    socket.emit("pair", sent, [&](const Json& arguments) { pair = arguments; });
    socket.emit("bare", sent, [&](const Json& arguments) { bare = arguments; });
    // Waiting for three pongs keeps the socket open through several pings, and no disconnect may
    // be counted by then.
    ASSERT_TRUE(eventually([&] { return answer.exists() && pair.exists() && bare.exists() && pongs >= 3; }));
    // An acknowledgement hands over every argument that it has.
    EXPECT_EQ(answer, Json::array({sent}));
    EXPECT_EQ(pair, Json::array({sent, "دوم"}));
    EXPECT_EQ(bare, Json::array());
    EXPECT_EQ(disconnects, 0);

    // The server drops the connection in two different ways. Nothing here calls `connect` again,
    // so the client has to come back by itself.
    for (const char* way : {"kick", "cut"}) {
        const int before = connects;
        socket.emit(way);
        ASSERT_TRUE(eventually([&] { return connects == before + 1; })) << way;
    }
    EXPECT_EQ(disconnects, 2);

    // The last greeting may still be on its way, and the handlers point into this function.
    socket.node().destroy();
    // Destruction takes effect at the end of a frame, so this step has to run while the locals are
    // still alive.
    world.step();
}

struct Window : Component {
    Ref<Node> label;
    int total = 0;
};

// The request names the window as its owner, which keeps the destroyed nodes and components in
// memory until the reply has run. To a Ref the window is already gone, so the handler works
// through a plain pointer. The label hangs from another branch of the same node, so that branch
// must be kept too.
TEST_F(Net, AReplyStillRunsInAWindowThatHasClosed) {
    Node& node = world.root().addChild("window");
    const Ref<Window> window = node.addChild("panel").add<Window>();
    window->label = node.addChild("label");
    bool ran = false;
    service<Http>().post(url + "/held-echo", Json::object({{"coin", 7}}), window.get(),
                         [&, self = window.get()](const Reply& reply) {
                             EXPECT_FALSE(window);
                             self->total = reply.json()["coin"].asInt();
                             self->label->setName(std::to_string(self->total));
                             self->label->addChild("row").setActive(true);
                             ran = self->label->name() == "7";
                         });
    node.destroy();
    // The window goes at the end of this frame; the server answers only when told, after that.
    world.step();
    ASSERT_FALSE(window);
    service<Http>().get(url + "/release", nullptr, nullptr);
    // The count reaches zero only when the held request and the one that releases it are both
    // done.
    ASSERT_TRUE(eventually([&] { return service<Http>().pendingCount() == 0; }));
    EXPECT_TRUE(ran);
    // With the reply done, nothing holds the window any longer and its memory is given up.
    EXPECT_EQ(window.inMemory(), nullptr);
}

// The request made before the reload must leave no entry at all. The four made after it get one
// status each: a plain HTTP error keeps its 404, while a refused connection and a scheme other
// than HTTP give 0.
TEST_F(Net, EveryRequestIsAnsweredOnceUnlessTheSceneIsReloaded) {
    std::map<std::string, std::vector<int>> statuses;
    const auto ask = [&](const std::string& address) {
        // The address is captured by value, as the handler runs after the strings in the loop
        // below are gone.
        service<Http>().get(address, nullptr,
                            [&, address](const Reply& reply) { statuses[address].push_back(reply.status); });
    };
    addLayouts("test.xml", "<node key='first'/>");
    world.loadFirstScene("first");
    ask(url + "/slow");
    world.reloadFirstScene();
    world.step();

    for (const std::string& address :
         {url + "/missing", std::string("http://127.0.0.1:1/"), std::string("file:///etc/hostname"), url + "/slow?2"})
        ask(address);
    // Even a request that is bound to fail may not call its handler from inside `get`.
    EXPECT_TRUE(statuses.empty());
    ASSERT_TRUE(eventually([&] { return service<Http>().pendingCount() == 0; }));
    EXPECT_EQ(statuses, (decltype(statuses){{url + "/missing", {404}},
                                            {"http://127.0.0.1:1/", {0}},
                                            {"file:///etc/hostname", {0}},
                                            {url + "/slow?2", {200}}}));
}

// What a handler queues goes behind the entries already waiting, yet runs in the same drain. A
// handler that throws does not keep the next one from running.
TEST(ReplyQueue, RunsInOrderWithWhatTheDrainQueuesAndLeavesOtherThreadsForTheNext) {
    ReplyQueue queue;
    std::vector<std::string> ran;
    std::thread worker;
    queue.Enqueue([&] { ran.push_back("first"); });
    queue.Enqueue([&] {
        ran.push_back("second");
        worker = std::thread([&] { queue.Enqueue([&] { ran.push_back("from the worker"); }); });
        // Long enough for the worker to be waiting for the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        queue.Enqueue([&] { ran.push_back("from the drain"); });
    });
    queue.Enqueue([] { throw std::runtime_error("a broken handler"); });
    queue.Enqueue([&] { ran.push_back("after the broken one"); });
    queue.drain();
    // Joining inside a handler would hang if the worker is waiting for the drain to end. Joining
    // here makes sure that its entry is queued before the second drain.
    worker.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "after the broken one", "from the drain"}));
    queue.drain();
    EXPECT_EQ(ran.back(), "from the worker");
}

}  // namespace
}  // namespace pertasa
