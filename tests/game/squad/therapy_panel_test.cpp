// The therapy panel: a card for each unlocked kind, named by its language key, and the chosen kind's beds.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/harness/account_commands.h"
#include "game/squad/card_player.h"
#include "game/squad/my_player_menu.h"
#include "game/squad/squad_context.h"
#include "game/squad/therapy.h"

namespace pertasa {
namespace {

using namespace squad;
using testing::Contains;

// Follows the player's way in: the player menu first, then its therapy button, with a second's
// wait after each so that the panel is built before it is searched for.
TEST(TherapyPanel, ShowsEachUnlockedKindAndTheChosenKindsBeds) {
    harness::Session session;
    harness::given(session, Json::object({{"wins", 6}, {"cards", 8}}));
    session.wait(1);
    const std::vector<TherapyType> kinds = {TherapyType::Doctor, TherapyType::Nurse,
                                            TherapyType::ProfessionalPhysiotherapist};
    // Set on the user before the menu opens, so the panel finds these three kinds when it makes
    // its cards.
    user().unlockedTherapys = kinds;
    menu().GoTo_MyPlayer();
    session.wait(1);
    world().root().getInTree<UpdatePlayer>(Search::All)->GoTherapyMenu();
    session.wait(1);
    TherapyUI& panel = *world().root().getInTree<TherapyUI>(Search::All);
    // Counts visible widgets whose own name is the prefix with at most three more characters.
    // "Therapist12" has 11 and is counted, since 9 + 3 is 12, while a longer name that merely
    // begins the same way is left out.
    const auto shown = [](std::string_view prefix) {
        int count = 0;
        for (const WidgetInfo& widget : visibleWidgets()) {
            // Keeps what follows the last slash. Without a slash rfind gives npos, and npos + 1
            // wraps to 0, so the whole path is kept.
            const std::string name = widget.path.substr(widget.path.rfind('/') + 1);
            if (name.starts_with(prefix) && name.size() <= prefix.size() + 3) ++count;
        }
        return count;
    };
    // The kinds' cards, in the order of the unlocked list.
    EXPECT_EQ(shown("Therapist"), std::ssize(kinds));
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_THAT(session.textsOf("Therapist" + std::to_string(i + 1)),
                    Contains(localized("Therapy" + nameOf(kinds[i]))));
    }
    // Not the order of the unlocked list, so the beds must follow the kind that was asked for and
    // not its place in the list.
    for (const TherapyType kind : {TherapyType::Nurse, TherapyType::Doctor, TherapyType::ProfessionalPhysiotherapist}) {
        panel.SwitchTherapy(kind);
        session.wait(0.3f);
        const Therapy* record = TherapyCTRL::Instance->Data.GetTherapyByType(kind);
        ASSERT_TRUE(record);
        EXPECT_EQ(shown("Bed"), record->TherapySlotCount) << nameOf(kind);
    }
    // No card is injured, so the list opens empty.
    panel.OpenAddInjuryList();
    session.wait(0.5f);
    EXPECT_TRUE(session.find("nobodyInjured"));
}

// One injured player fills the list's window: a whole card in the middle of a window little taller than it.
TEST(TherapyPanel, TheInjuredListFitsItsCards) {
    harness::Session session;
    const Json injury = Json::object({{"starttime", 1767873000}, {"lasttype", 1}, {"lasttime", 1767880800}});
    // Seven cards are healthy and only the last carries an injury, which is why the list must hold
    // exactly one child.
    harness::given(session,
                   Json::object({{"wins", 6},
                                 {"cards", Json::array({"IRI1", "IRI3", "IRI4", "IRI5", "IRI6", "IRI7", "IRI14",
                                                        Json::object({{"id", "IRI9"}, {"injury", injury}})})}}));
    session.wait(1);
    menu().GoTo_MyPlayer();
    session.wait(1);
    world().root().getInTree<UpdatePlayer>(Search::All)->GoTherapyMenu();
    session.wait(1);
    world().root().getInTree<TherapyUI>(Search::All)->OpenAddInjuryList();
    session.wait(1);
    // The value call throws when the widget is not found, so a missing window ends the test here
    // instead of giving an empty rectangle.
    const Rect window = session.find("PanelInjuryList/window").value().rect;
    const Node& list = *session.find("rootInjuryList/content").value().node;
    ASSERT_EQ(list.childCount(), 1);
    const Rect card = list.getInTree<Card_Player>()->node().get<Box>()->canvasRect();
    EXPECT_NEAR(card.centre().x, window.centre().x, 1);
    // A window 300 high needs a card at least 180 high. A card squeezed to fit, or laid out with
    // no height, fails here although it may be centred.
    EXPECT_GE(card.size().y, window.size().y * 0.6f) << card.size().y << " of " << window.size().y;
}

}  // namespace
}  // namespace pertasa
