/*
 * Keeps the user in at most one A/B test per login. fullTest rebuilds the list of running tests,
 * puts back the groups that the device remembers, and lets Handle ask the server for a group in
 * the first test that the user may enter. The reply leads either to enter, which stores the group
 * and opens the main menu, or to passOver, which marks the test as tried and goes on to the next.
 * The menu therefore waits for the end of this chain whenever Handle has sent a request.
 */
#include "game/records/ab_tests.h"

#include "engine/core/key_value_store.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/scene/binder.h"
#include "game/frame/connector.h"
#include "game/records/lists.h"
#include "game/records/segments.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {
namespace {

constexpr std::string_view kSavedGroupsKey = "ABTest_Saved";
/// Marks a test for users whose team was made at this login.
constexpr std::string_view kNewUser = "NewUser";
constexpr int kTestDimension = 3;

void reportCritical(std::string_view problem) {
    analytics::errorEvent(analytics::Severity::Critical, problem);
}

// A version that cannot be read is reported and counts as too old, so it closes every test to the
// user.
bool appIsRecentEnough(const Test& test) {
    const auto version = parseFloat(Phone::appVersion());
    if (!version) reportCritical("ABtest:VersionValidationErr");
    return version && test.minVersion <= *version;
}

}  // namespace

PERTASA_SCRIPT(ABTestHndlr);

// Without "myTestGroup" in the JSON the group is `kNoGroup`, which hasGroup takes for no group.
Test::Test(const Json& json)
    : testName(json["testName"].asString()),
      myTestGroup(json["myTestGroup"].asString(kNoGroup)),
      minVersion(json["minVersion"].asFloat()),
      minBundleVersion(json["minBundleVersion"].asFloat()),
      targetSeg(stringList(json["targetSeg"])),
      groupCount(json["groupCount"].asInt()),
      max(json["max"].asInt()) {}

bool Test::IsSegContain(std::string_view s) const {
    return holds(targetSeg, s);
}

// Test "shop" with group "B" sends "EnterTest" as "shop_B:EnterTest".
void Test::SendDesignEvent(std::string_view s) const {
    analytics::designEvent(fmt::format("{}:{}", Get_Use_Name(), s));
}

void ABTestHndlr::bind(Binder& b) {
    b.value("DebugMode", DebugMode);
}

bool ABTestHndlr::fullTest(const Json& J) {
    if (DebugMode) logInfo("{}", J.dump());
    AllRunTest.clear();
    for (const Json& element : J) {
        // One bad element ends the reading, but the tests before it stay in the list and are still
        // handled.
        if (!element.isObject()) {
            reportCritical("ABtest:FailToFullList");
            break;
        }
        AllRunTest.emplace_back(element);
    }
    // The saved groups must be back before Handle runs, since it sends no request once a test has
    // a group.
    LoadTestNode();
    return Handle();
}

// Gives each running test its remembered group, and forgets saved groups that are empty or whose
// test no longer runs.
void ABTestHndlr::LoadTestNode() {
    const Json saved = Json::parse(store().getString(kSavedGroupsKey));
    AllTestSavedNode.clear();
    for (const Json& element : saved) {
        const ABTestSavedNode node{element["testName"].asString(), element["myTestGroup"].asString()};
        bool stillRunning = false;
        for (Test& test : AllRunTest) {
            if (test.testName != node.testName || node.myTestGroup.empty()) continue;
            // The remembered group wins over one that came with the list.
            test.myTestGroup = node.myTestGroup;
            stillRunning = true;
        }
        if (stillRunning) AllTestSavedNode.push_back(node);
    }
    // Writes only when something was dropped: three saved and two still running gives 2 != 3.
    if (AllTestSavedNode.size() != saved.size()) SaveTestNode();
}

void ABTestHndlr::SaveTestNode() const {
    const Json saved = Json::arrayOf(AllTestSavedNode, [](const ABTestSavedNode& node) {
        return Json::object({{"testName", node.testName}, {"myTestGroup", node.myTestGroup}});
    });
    store().setString(kSavedGroupsKey, saved.dump());
    if (DebugMode) logInfo("SaveData");
}

bool ABTestHndlr::Handle() {
    // A user takes part in one test at a time.
    if (std::ranges::any_of(AllRunTest, &Test::hasGroup)) return false;
    // The order of the list decides which test is tried first.
    const auto next = std::ranges::find_if(AllRunTest, [&](const Test& test) { return mayEnter(test); });
    if (next == AllRunTest.end()) return false;
    if (DebugMode) logInfo("Find New Test And SetGroup");
    SetTestGroup(*next);
    return true;
}

bool ABTestHndlr::mayEnter(const Test& test) const {
    if (test.TryToSubmit || !appIsRecentEnough(test)) return false;
    const bool isNewUser = Authorization::INS->newteam;
    // For such a test the login alone decides; its other segments are not looked at.
    if (test.IsSegContain(kNewUser)) return isNewUser;

    // A new user is held back from the other tests while one for new users is still untried. With
    // an open test first and a "NewUser" test second, the second is asked for first, and the open
    // one gets its turn once passOver has marked the second.
    const auto awaitsNewUsers = [](const Test& other) { return other.IsSegContain(kNewUser) && !other.TryToSubmit; };
    if (isNewUser && std::ranges::any_of(AllRunTest, awaitsNewUsers)) {
        if (DebugMode) logInfo("can");
        return false;
    }
    return test.targetSeg.empty() || metaDataHndlr::ins->Metadata.in_segment(test.targetSeg);
}

void ABTestHndlr::SetTestGroup(const Test& test) {
    logInfo("Run SetTestGroup...");
    const Json body = Json::object({{"testName", test.testName}, {"groupCount", test.groupCount}, {"max", test.max}});
    // The callback takes the name by value and looks the test up again, because fullTest may have
    // cleared the list and left `test` dangling.
    UlmoraBackEnd::Ins->RunPublicFunctinBackground(
        "Set_ABTestGroup", body, this, [this, name = test.testName](const Reply& reply) {
            // Another profile load may have rebuilt the list meanwhile, and then sees to the menu itself.
            const auto asked = std::ranges::find_if(AllRunTest, [&](const Test& candidate) {
                return candidate.testName == name && !candidate.TryToSubmit && !candidate.hasGroup();
            });
            if (asked == AllRunTest.end()) return;
            if (reply.ok()) logInfo("{}", reply.content);

            // The content is read as JSON only when the request succeeded; a failure gives an
            // empty group.
            const std::string group = reply.ok() ? reply.json()["testGroup"].asString() : "";
            if (!group.empty()) return enter(*asked, group);
            // "full" is an expected answer and goes unreported. Every other reply without a group
            // is reported, and both kinds move on to the next test.
            if (!reply.ok() || reply.content != "full") reportCritical("ABtest:SubmitInTestFail");
            passOver(*asked);
        });
}

// The group is set first, because the saved node, the tag and the tagged event are all built from
// it.
void ABTestHndlr::enter(Test& test, std::string group) {
    test.myTestGroup = std::move(group);
    AllTestSavedNode.push_back({test.testName, test.myTestGroup});
    SaveTestNode();
    const std::string tag = test.Get_Use_Name();
    SendAllTest_DesignEvent("EnterTest");
    Connector::ins->ActiveMainMenu();
    // The tag is known only at run time, so it is declared as an allowed value before it is set.
    analytics::allowDimensionValues(kTestDimension, {tag});
    analytics::setDimension(kTestDimension, tag);
}

// Each call marks one more test, which mayEnter then refuses, so the chain of requests ends at the
// latest when the list is used up.
void ABTestHndlr::passOver(Test& test) {
    test.TryToSubmit = true;
    if (!Handle()) Connector::ins->ActiveMainMenu();
}

void ABTestHndlr::SendAllTest_DesignEvent(std::string_view s) const {
    for (const Test& test : AllRunTest) {
        if (DebugMode) logInfo("SendAllTest_DesignEvent: {}", s);
        if (test.hasGroup()) test.SendDesignEvent(s);
    }
    analytics::designEvent(s);
}

// "Start" becomes "OnboardV3:Start", and with a group also "shop_B:OnboardV3:Start".
void ABTestHndlr::SendAllTest_OnboardingEvent(std::string_view s) const {
    const std::string name = fmt::format("OnboardV3:{}", s);
    logInfo("{}", name);
    SendAllTest_DesignEvent(name);
}

// Searches from the end, so the last test with a group counts if there are several.
std::string ABTestHndlr::GetActiveTestGroup() const {
    const auto test = std::ranges::find_if(AllRunTest.rbegin(), AllRunTest.rend(), &Test::hasGroup);
    return test == AllRunTest.rend() ? "NULL" : test->Get_Use_Name();
}

Json ABTestHndlr::GetListOfAllGourp() const {
    return Json::arrayOf(filtered(AllRunTest, &Test::hasGroup), &Test::Get_Use_Name);
}

}  // namespace pertasa
