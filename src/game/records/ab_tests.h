#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace pertasa {

/// One running A/B test.
struct Test {
    static constexpr std::string_view kNoGroup = "notset";

    explicit Test(const Json& json);

    std::string testName;
    std::string myTestGroup;
    /// The lowest version of the app that may enter.
    float minVersion = 0;
    float minBundleVersion = 0;
    /// The segments that it is offered to; empty for everybody.
    std::vector<std::string> targetSeg;
    int groupCount = 0;
    int max = 0;
    /// It was full or the request failed, so it is not asked for again in this login.
    bool TryToSubmit = false;

    bool hasGroup() const { return myTestGroup != kNoGroup; }
    /// The prefix of its configuration keys and the tag of its events.
    std::string Get_Use_Name() const { return testName + "_" + myTestGroup; }
    bool IsSegContain(std::string_view s) const;
    void SendDesignEvent(std::string_view s) const;
};

/// A group as the device remembers it.
struct ABTestSavedNode {
    std::string testName, myTestGroup;
};

/// Enters the user into at most one A/B test, and tags analytics events with the group.
class ABTestHndlr : public Component {
public:
    static inline Ref<ABTestHndlr> ins;

    std::vector<Test> AllRunTest;
    std::vector<ABTestSavedNode> AllTestSavedNode;
    bool DebugMode = false;

    void bind(Binder& b) override;

    /// Reads the running tests and tries to enter one. True when a request is on its way, whose reply opens the main
    /// menu; otherwise the caller opens it.
    bool fullTest(const Json& J);

    /// Sends the event tagged with each of the user's groups, and then plain.
    void SendAllTest_DesignEvent(std::string_view s) const;
    void SendAllTest_OnboardingEvent(std::string_view s) const;
    /// "NULL" when the user is in no test.
    std::string GetActiveTestGroup() const;
    Json GetListOfAllGourp() const;
    void SaveTestNode() const;

private:
    void onCreate() override { ins = this; }
    void LoadTestNode();
    bool Handle();
    bool mayEnter(const Test& test) const;
    void SetTestGroup(const Test& test);
    void enter(Test& test, std::string group);
    void passOver(Test& test);
};

}  // namespace pertasa
