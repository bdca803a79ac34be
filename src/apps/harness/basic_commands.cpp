// The commands that know nothing of the game: time, input, looking and faults.

#include <algorithm>

#include "apps/harness/commands.h"
#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_view.h"

namespace pertasa::harness {

namespace {

constexpr float kDefaultPatience = 10;

/// For a command that has nothing to report.
template <void (*Act)(Session&, Arguments&)>
Json silently(Session& session, Arguments& arguments) {
    Act(session, arguments);
    // runCommand turns this empty value into an empty object, so the command still gets its output
    // line; a blank line's empty value gets none.
    return {};
}

void wait(Session& session, Arguments& a) {
    session.wait(a.number());
}

void until(Session& session, Arguments& a) {
    // Each reader takes its piece from the front of the line, and C++ does not fix the order in
    // which a call's arguments are evaluated, so the target is read first by itself.
    const std::string target = a.target();
    session.until(target, a.number(kDefaultPatience));
}

void absent(Session& session, Arguments& a) {
    const std::string target = a.target();
    if (!session.runUntil([&] { return !session.find(target); }, a.number(0))) throw Failure(target + " is visible");
}

void expect(Session& session, Arguments& a) {
    const std::string target = a.target(), wanted = a.text();
    const auto texts = session.textsOf(target);
    // Only an equal text counts: "Play" does not match "Play again". An empty wanted text also
    // holds when the target shows no text at all.
    if (std::ranges::count(texts, wanted) > 0 || (wanted.empty() && texts.empty())) return;
    throw Failure(fmt::format("{} shows \"{}\"", target, join(texts, "\", \"")));
}

void tap(Session& session, Arguments& a) {
    session.tap(a.target());
}

/// The node and its ancestors, the root first.
std::vector<const Node*> lineOf(const Node& node) {
    std::vector<const Node*> line;
    // The pointers own nothing, so the path has to be used before the tree changes.
    for (const Node* at = &node; at; at = at->parent().get()) line.insert(line.begin(), at);
    return line;
}

/// Whether `upper` is drawn after `lower` in one tree, where neither holds the other.
bool drawnAbove(const Node& upper, const Node& lower) {
    const std::vector<const Node*> up = lineOf(upper), low = lineOf(lower);
    // The first pair that differs is where the two branches part below their last common ancestor.
    // With root/A/x and root/B/y that is A and B, and the greater sibling index is drawn later.
    const auto [u, l] = std::ranges::mismatch(up, low);
    // The answer is false for different roots, and when one path ends before they part, as then
    // one node holds the other or they are the same.
    return u != up.begin() && u != up.end() && l != low.end() && (*u)->siblingIndex() > (*l)->siblingIndex();
}

/// Fails, naming what lies there, when something drawn above the widget takes the point. A widget that lets taps
/// through is found under nothing more than what is below it.
void requireShownAt(const std::string& target, const WidgetInfo& widget, Vec2 point) {
    const Ref<Node> shown = screen().widgetAt(point);
    const auto below = [&](const Node& other) {
        // The hit may be the widget itself, something in it, something that holds it, or a node
        // that it is drawn over. The last two are for a widget that lets taps through, where the
        // point lands on what is behind it.
        return &other == widget.node.get() || other.isInside(*widget.node) || widget.node->isInside(other) ||
               drawnAbove(*widget.node, other);
    };
    if (shown && below(*shown)) return;
    throw Failure(
        fmt::format("{} is covered at ({}, {}) by {}", target, point.x, point.y, shown ? shown->path() : "nothing"));
}

void onTop(Session& session, Arguments& a) {
    const std::string target = a.target();
    const WidgetInfo widget = session.require(target);
    requireShownAt(target, widget, widget.rect.centre());
}

/// A bar that covers half a button leaves its centre free, so the points near its corners are asked too, a little
/// inside them for the rounded frames.
void uncovered(Session& session, Arguments& a) {
    constexpr float kInset = 8;
    const std::string target = a.target();
    const WidgetInfo widget = session.require(target);
    // The inset applies to both axes. A widget from (100, 200) to (300, 260) is asked at (200,
    // 230), (108, 208), (292, 252), (108, 252) and (292, 208).
    const Vec2 low = widget.rect.min + kInset, high = widget.rect.max - kInset;
    for (const Vec2& point : {widget.rect.centre(), low, high, Vec2(low.x, high.y), Vec2(high.x, low.y)}) {
        requireShownAt(target, widget, point);
    }
}

/// A list at rest shows whole rows: whatever of its content is in view lies wholly within its visible rectangle.
void whole(Session& session, Arguments& a) {
    constexpr float kSlack = 0.5f;
    const std::string target = a.target();
    const WidgetInfo list = session.require(target);
    for (const WidgetInfo& widget : visibleWidgets()) {
        const Ref<ScrollView> view = list.node->get<ScrollView>();
        // The scrolled content is normally larger than the list that shows it and would fail the
        // check by itself, so only what lies in it is measured.
        if (!widget.node->isInside(*list.node) || (view && widget.node.get() == &view->content())) continue;
        const Rect full = widget.node->get<Box>()->canvasRect();
        // In a list showing y from 0 to 400, a row from 380 to 440 fails because 440 exceeds
        // 400.5, while one that ends at 400.3 passes.
        if (full.min.x >= list.rect.min.x - kSlack && full.min.y >= list.rect.min.y - kSlack &&
            full.max.x <= list.rect.max.x + kSlack && full.max.y <= list.rect.max.y + kSlack) {
            continue;
        }
        throw Failure(
            fmt::format("{} is cut by the edge of {}: it spans ({}, {}) to ({}, {}), which shows ({}, {}) to ({}, {})",
                        widget.path, target, full.min.x, full.min.y, full.max.x, full.max.y, list.rect.min.x,
                        list.rect.min.y, list.rect.max.x, list.rect.max.y));
    }
}

void down(Session& session, Arguments& a) {
    const int finger = a.integer();
    input().pointerDown(finger, a.point());
    session.step();
}

void move(Session& session, Arguments& a) {
    const int finger = a.integer();
    input().pointerMove(finger, a.point());
    session.step();
}

void up(Session& session, Arguments& a) {
    input().pointerUp(a.integer());
    session.step();
}

void drag(Session& session, Arguments& a) {
    const Vec2 from = session.require(a.target()).rect.centre();
    // The two numbers are an offset, not a place: from a centre at (300, 500), 0 and -200 end the
    // drag at (300, 300).
    session.drag(from, from + a.point());
}

void type(Session& session, Arguments& a) {
    // All that is left is typed as it stands, so quotes and a # are typed too; blanks at either
    // end are lost.
    session.type(a.rest());
}

void erase(Session& session, Arguments& a) {
    for (int left = a.integer(); left > 0; --left) session.press(Key::Backspace);
}

void back(Session& session, Arguments&) {
    session.press(Key::Back);
}

Json tree(Session&, Arguments&) {
    const auto describe = [](const WidgetInfo& widget) {
        const Rect& r = widget.rect;
        Json entry = Json::object({{"path", widget.path},
                                   {"rect", Json::arrayOf(std::array{r.min.x, r.min.y, r.max.x, r.max.y}, roundToInt)},
                                   {"tap", tapReaches(widget)}});
        return widget.text.empty() ? entry : entry.set("text", widget.text);
    };
    return Json::object({{"widgets", Json::arrayOf(visibleWidgets(), describe)}});
}

Json shot(Session& session, Arguments& a) {
    return Json::object({{"file", session.shot(a.text()).string()}});
}

void seed(Session&, Arguments& a) {
    // This does not steer a Monkey, whose own generator is seeded from the session's options.
    rng().seed(static_cast<std::uint64_t>(a.integer()));
}

void skip(Session& session, Arguments& a) {
    session.skip(a.number());
}

void restart(Session& session, Arguments&) {
    session.restart();
}

void net(Session& session, Arguments& a) {
    // Script words use a hyphen, which no C++ enumerator can contain, so this one is rewritten
    // before parsing; ok and down go through as they are.
    const auto state = parseEnum<NetState>(replaceAll(a.text(), "lose-reply", "loseReply"));
    if (!state) throw Failure("the network is ok, down or lose-reply");
    session.wire().state = *state;
}

void adverts(Session&, Arguments& a) {
    const std::string state = a.text();
    // Checked first because the assignment below takes whatever is not "fail" as ok, and a
    // misspelt word would pass unnoticed.
    if (state != "ok" && state != "fail") throw Failure("adverts are ok or fail");
    service<Adverts>().failing = state == "fail";
}

void called(Session& session, Arguments& a) {
    const std::string function = a.text();
    const auto count = std::ranges::count(session.wire().calls, function, &Wire::Call::function);
    if (count != a.integer()) throw Failure(fmt::format("{} was called {} times", function, count));
}

void allowError(Session& session, Arguments& a) {
    // This must come before the command that logs the error, since runCommand checks the log after
    // each command.
    session.allowError(a.text());
}

/// Random input from a generator of its own, so that the game's draws stay as they were.
class Monkey {
public:
    // The same seed at the same frame repeats the same choices, while a second monkey later in the
    // run starts from another seed.
    explicit Monkey(Session& session) : session_(session), random_(session.options().seed ^ world().frameCount()) {}

    void act() {
        try {
            actOnce();
        } catch (const Failure& failure) {
            // Each input is remembered before it is carried out, so when an input fails it is the
            // last one named.
            throw Failure(fmt::format("{}; the last inputs: {}", failure.what(), join(history_, ", ")));
        }
    }

private:
    // In seconds. The message in actOnce spells out 60, so the two have to change together.
    static constexpr float kLongestDeadEnd = 60;
    static constexpr std::size_t kHistory = 12;

    void actOnce() {
        std::vector<WidgetInfo> reachable;
        const auto anyReachable = [&] {
            reachable = visibleWidgets();
            std::erase_if(reachable,
                          [](const auto& w) { return !w.node->template get<PressHandler>() || !tapReaches(w); });
            // A game that has quit also ends the wait, as it has no more controls to offer; the
            // list may then be empty.
            return !reachable.empty() || world().exitCode();
        };
        if (!session_.runUntil(anyReachable, kLongestDeadEnd)) throw Failure("for 60 s no input could reach anything");
        try {
            if (!world().exitCode()) {
                // The index is valid only because range leaves out its upper end: with 3 controls
                // the picks are 0, 1 and 2.
                const WidgetInfo& control = reachable.at(random_.range(0, static_cast<int>(reachable.size())));
                actOn(control.rect.centre(), control.path);
            }
        } catch (const Failure&) {
            // An input may make the game quit, and what remains of it then fails; that is forgiven
            // when the exit code is 0. An absent code is unequal to 0, so a failure in a running
            // game is passed on.
            if (world().exitCode() != 0) throw;
        }
        if (world().exitCode() == 0) {
            remember("a restart after the game quit");
            session_.restart();
        }
    }

    /// Keeps the last few inputs, so that a failure says how it was reached.
    void remember(std::string input) {
        if (history_.size() == kHistory) history_.erase(history_.begin());
        history_.push_back(std::move(input));
    }

    Vec2 anywhere() {
        const Rect canvas = screen().canvasRect();
        const float x = random_.range(canvas.min.x, canvas.max.x);
        return {x, random_.range(canvas.min.y, canvas.max.y)};
    }

    void actOn(Vec2 control, const std::string& path) {
        // One roll from 0 to 99 picks the act. Normally 60 in 100 are taps on the control, 10 taps
        // anywhere, 12 drags, 5 back keys and 13 waits; while a field has the keyboard, 50 of
        // those 60 become typing.
        const int roll = random_.range(0, 100);
        if (input().isTyping() && roll < 50) {
            remember("typing");
            // One text mixes a right-to-left script with a digit, the other holds characters with
            // a meaning in format strings and JSON.
            return session_.type(roll < 25 ? "پرتاسا 7" : "a%\"{");
        }
        if (roll < 60) {
            remember("a tap on " + path);
            return session_.tapAt(control);
        }
        if (roll < 70) {
            const Vec2 point = anywhere();
            remember(fmt::format("a tap at {:.0f} {:.0f}", point.x, point.y));
            return session_.tapAt(point);
        }
        if (roll < 82) {
            remember("a drag from " + path);
            // The rolls from 70 to 81 give each number from 1 to 12 once, without another draw: 70
            // gives 11, 71 gives 12 and 72 gives 1.
            return session_.drag(control, anywhere(), 1 + roll % 12);
        }
        if (roll < 87) {
            remember("the back key");
            return session_.press(Key::Back);
        }
        remember("a wait");
        session_.wait(random_.range(0.1f, 2.0f));
    }

    Session& session_;
    Random random_;
    std::vector<std::string> history_;
};

void monkey(Session& session, Arguments& a) {
    // One Monkey serves the whole command, so its draws and its list of inputs run on from one act
    // to the next.
    Monkey monkey(session);
    for (int left = a.integer(); left > 0; --left) monkey.act();
}

// Constructing the entries registers them under the first word of each usage, which is therefore
// the word that scripts type. Functions that report something are listed as they are, the others
// through silently.
const Command commands[] = {
    {"wait S", "lets S seconds pass", silently<wait>},
    {"until TARGET [S]", "waits until it is visible; at most 10 s", silently<until>},
    {"absent TARGET [S]", "fails if it is visible, after waiting at most S seconds for it to go", silently<absent>},
    {"expect TARGET \"text\"", "fails unless it, or something in it, shows the text", silently<expect>},
    {"tap TARGET", "a real pointer at its centre; fails if it is hidden or covered", silently<tap>},
    {"on-top TARGET", "fails if something else lies over its centre", silently<onTop>},
    {"uncovered TARGET", "fails if something else lies over its centre or near one of its corners",
     silently<uncovered>},
    {"whole TARGET", "fails if something inside it shows only in part, cut by its edge", silently<whole>},
    {"down ID X Y", "a finger goes down, in canvas pixels", silently<down>},
    {"move ID X Y", "a finger moves", silently<move>},
    {"up ID", "a finger lifts", silently<up>},
    {"drag TARGET DX DY", "drags from its centre", silently<drag>},
    {"type TEXT", "types into the field that has the keyboard", silently<type>},
    {"erase N", "presses backspace N times", silently<erase>},
    {"back", "presses the back key", silently<back>},
    {"tree", "the visible widgets: path, rectangle, text, whether a tap reaches it", tree},
    {"shot NAME",
     "writes NAME.png; fails on cut text, text under 16 px, texts over one another, missing art or a bad button", shot},
    {"monkey N", "N random taps, drags, back keys and waits", silently<monkey>},
    {"seed N", "seeds the game's random generator anew", silently<seed>},
    {"skip S", "moves all clocks forward without running frames", silently<skip>},
    {"restart", "kills the game and starts it again", silently<restart>},
    {"net ok|down|lose-reply", "faults; the last lets the server act and drops its next answer", silently<net>},
    {"adverts ok|fail", "makes every video fail, or work again", silently<adverts>},
    {"called FUNCTION N", "fails unless the game has sent that server call exactly N times", silently<called>},
    {"allow-error \"text\"", "lets one logged error with this text pass", silently<allowError>},
};

}  // namespace

}  // namespace pertasa::harness
