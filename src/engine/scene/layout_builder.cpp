/*
 * Makes live nodes out of layout elements whose templates, uses and repeats are already worked
 * out. A build has two passes: fill walks the elements, makes nodes and attaches scripts, then
 * wire binds the scripts, runs the calls put off with later and checks for unread attributes. The
 * root stays inactive during both, and an exception destroys it. Tags and script classes are found
 * in registries that LayoutTag and ScriptClass objects fill. Copies and delayed or piecewise
 * instantiation go through the same build.
 */
#include "engine/scene/layout_builder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <typeindex>

#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/scene/layout.h"
#include "engine/scene/world.h"

namespace pertasa {

namespace {

struct TagEntry {
    LayoutTag::Build build;
    LayoutTag::Makes makes;
};

template <class Entry>
std::map<std::string, Entry, std::less<>>& registry() {
    // A static inside a function exists from its first use, so LayoutTag and ScriptClass objects
    // can register during static initialization in whatever order they run.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

template <class Entry>
const Entry* registered(std::string_view name) {
    const auto found = registry<Entry>().find(name);
    return found == registry<Entry>().end() ? nullptr : &found->second;
}

const LayoutTag nodeTag("node", [](Node&, Attributes&) {});

// Compares name and scope together, so a "title" inside a used layout does not match a "title"
// outside it.
bool hasAnyId(const Node& node, const std::vector<ScopedName>& ids) {
    return node.source() && std::ranges::find_first_of(node.source()->ids, ids) != node.source()->ids.end();
}

void collectInOrder(Node& node, const std::vector<ScopedName>& ids, std::vector<Node*>& found) {
    if (hasAnyId(node, ids)) found.push_back(&node);
    for (const auto& child : node.ownChildren()) collectInOrder(*child, ids, found);
}

// Goes level by level and stops at the first match, so a child beats a grandchild. The queue grows
// during the loop, hence the index.
void collectShallowest(Node& top, const std::vector<ScopedName>& ids, std::vector<Node*>& found) {
    std::vector<Node*> queue{&top};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (hasAnyId(*queue[i], ids)) return found.push_back(queue[i]);
        for (const auto& child : queue[i]->ownChildren()) queue.push_back(child.get());
    }
}

/// The nearest script of this class at or above `from`; failing that an active one anywhere, then any.
Ref<Component> findScript(const Node* from, std::type_index type) {
    const auto pick = [type](const std::vector<Ref<Component>>& components) {
        const auto found = std::ranges::find_if(components, [type](const auto& c) { return typeid(*c) == type; });
        return found == components.end() ? Ref<Component>() : *found;
    };
    for (const Node* node = from; node; node = node->parent().get()) {
        if (auto script = pick(node->getAll<Component>())) return script;
    }
    if (auto script = pick(world().root().getAllInTree<Component>())) return script;
    return pick(world().root().getAllInTree<Component>(Search::All));
}

/// "Class.Action" is checked now, against a sample, but finds its script only when it is called.
Binder::Call actionOfClass(Node& from, const std::string& className, const std::string& action,
                           const LayoutPlace& place) {
    const auto* make = registered<ScriptClass::Make>(className);
    if (!make) place.fail(fmt::format("unknown script \"{}\"", className));
    // The sample is bound without being attached to a node, so a script's constructor and bind
    // must work without one.
    const auto sample = (*make)();
    Component& sampled = *sample;
    if (!Binder::findAction(sampled, action)) place.fail(fmt::format("{} has no action \"{}\"", className, action));

    return [from = Ref<Node>(from), type = std::type_index(typeid(sampled)), className, action](const Json& value) {
        // Searched at call time, so a script added after the build is found too. Once `from` is
        // gone, the climb is skipped and the whole world is searched.
        const auto script = findScript(from.get(), type);
        if (!script) return logError("there is no {} for the action \"{}\"", className, action);
        Binder::findAction(*script, action)(value);
    };
}

}  // namespace

LayoutTag::LayoutTag(std::string_view name, Build build, Makes makes) {
    registry<TagEntry>().emplace(name, TagEntry{build, makes});
}

ScriptClass::ScriptClass(std::string_view name, Make make) {
    registry<Make>().emplace(name, make);
}

// Runs the script's bind with a binder that looks for one name; found_ stays empty if there is no
// such action. Bind thus runs again for each lookup, besides the run in wire.
Binder::Call Binder::findAction(Component& script, std::string_view name) {
    Binder binder(name);
    binder.script_ = &script;
    script.bind(binder);
    return std::move(binder.found_);
}

// A registered tag is asked first, so a script of the same name does not turn that tag into a
// part.
bool isPartOfParent(std::string_view tag) {
    const auto* entry = registered<TagEntry>(tag);
    return entry ? entry->makes == LayoutTag::Makes::PartOfParent : registered<ScriptClass::Make>(tag) != nullptr;
}

Ref<Node> LayoutBuilder::build(const LayoutElement& element, Node& parent) {
    // The tree stays switched off until it is whole and wired.
    root_ = &parent.addChild({});
    root_->setActive(false);
    try {
        fill(element, *root_);
        wire();
    } catch (const std::exception&) {
        root_->destroy();
        throw;
    }
    // A copy takes the original's present name, transform and active state. One written at x = 0
    // and since moved to 5 is copied at 5.
    if (original_) {
        root_->setName(original_->name());
        root_->localPosition = original_->localPosition;
        root_->localRotation = original_->localRotation;
        root_->localScale = original_->localScale;
        rootActive_ = original_->isActive();
    }
    root_->setActive(rootActive_);
    return root_;
}

Ref<Node> LayoutBuilder::buildShell(const LayoutElement& element, Node& parent) {
    shell_ = true;
    return build(element, parent);
}

Attributes& LayoutBuilder::attributesFor(const LayoutElement& element, Node& node) {
    // The deque keeps earlier entries in place as it grows; scripts_ and the later calls hold
    // references to them.
    return attributes_.emplace_back(*this, element, node);
}

void LayoutBuilder::fill(const LayoutElement& element, Node& node) {
    const auto* tag = registered<TagEntry>(element.tag);
    if (!tag || isPartOfParent(element.tag)) element.place.fail(fmt::format("unknown tag <{}>", element.tag));
    Attributes& attributes = attributesFor(element, node);

    // The address is stored, and copy and the id searches read it long after the build, so the
    // element must outlive the node.
    node.source_ = &element;
    node.setName(attributes.get("name", element.ids.empty() ? element.tag : element.ids.front().name));
    attributes.read("tag", node.tag);
    attributes.read("pos", node.localPosition);
    attributes.read("scale", node.localScale);
    // A single angle turns a widget in the plane of the screen.
    const bool flatTurn = attributes.get<std::vector<float>>("rot").size() == 1;
    const Vec3 angles = attributes.get<Vec3>("rot");
    node.setLocalEulerAngles(flatTurn ? Vec3(0, 0, angles.z) : angles);
    (&node == root_ ? rootActive_ : node.active_) = attributes.get("active", true);

    // Must come before the children, because the loop reads takenTags_ and container_ after the
    // tag's build has had the attributes.
    tag->build(node, attributes);
    for (const ScopedName& script : element.scripts) addScript(script, attributes);
    for (const LayoutElement& child : element.children) {
        if (std::ranges::count(attributes.takenTags_, child.tag) > 0) continue;
        // A shell's child nodes come later as pieces of their own, but its parts belong to this
        // node and are still added.
        if (shell_ && &node == root_ && !isPartOfParent(child.tag)) continue;
        isPartOfParent(child.tag) ? addPart(child, node) : fill(child, attributes.container_->addChild({}));
    }
}

void LayoutBuilder::addPart(const LayoutElement& element, Node& node) {
    Attributes& attributes = attributesFor(element, node);
    if (const auto* tag = registered<TagEntry>(element.tag)) {
        tag->build(node, attributes);
    } else {
        addScript({element.tag, element.scope}, attributes);
    }
    // Put off until wire has bound the scripts, because a script's bind can still claim child
    // tags. A child whose tag nobody claimed makes the layout fail.
    later([&element, &attributes] {
        const auto isTaken = [&](const auto& child) {
            return std::ranges::count(attributes.takenTags_, child.tag) > 0;
        };
        if (!element.ids.empty() || !element.scripts.empty() || !std::ranges::all_of(element.children, isTaken)) {
            element.place.fail(fmt::format("<{}> makes no node, so it takes no id, script or children", element.tag));
        }
    });
}

void LayoutBuilder::addScript(const ScopedName& script, Attributes& attributes) {
    const auto* make = registered<ScriptClass::Make>(script.name);
    if (!make) attributes.fail(fmt::format("unknown script \"{}\"", script.name));
    scripts_.push_back({attributes.node_.attach((*make)()), attributes, script.scope});
}

void LayoutBuilder::wire() {
    for (const Script& script : scripts_) {
        // One element can carry scripts from two scopes, as when a use adds a script to the used
        // layout's root. They share the attributes, so the scope is switched before each bind.
        script.attributes.scope_ = script.scope;
        Binder binder(script.attributes);
        script.component.bind(binder);
    }
    // By index, since a call may add further calls while this runs.
    for (std::size_t i = 0; i < later_.size(); ++i) later_[i]();
    for (const Attributes& attributes : attributes_) attributes.checkAllRead();
}

Node* LayoutBuilder::nextAbove(const Node& node) const {
    // Ends id searches at the root of the build, so a layout does not see the ids of the tree it
    // is put into. A copy goes on from the original's parent, not its own.
    if (&node != root_) return node.parent_;
    return original_ ? original_->parent_ : nullptr;
}

std::vector<Node*> LayoutBuilder::findIds(Node& from, const std::vector<ScopedName>& ids, bool all) const {
    std::vector<Node*> found;
    // Widens the search one ancestor at a time. A button in row 2 that asks for "label" finds
    // nothing in itself, then the label of row 2, before row 1 is looked at.
    for (Node* top = &from; top && found.empty(); top = nextAbove(*top)) {
        all ? collectInOrder(*top, ids, found) : collectShallowest(*top, ids, found);
    }
    return found;
}

Binder::Call LayoutBuilder::findAction(Node& from, std::string_view written, const LayoutPlace& place) const {
    // Brackets come off first, so the point in "Buy(0.5)" is not taken for a class separator. For
    // "Buy(2)", open is 3 and the argument is the one character from 4, "2", which replaces the
    // value passed at call time.
    if (const auto open = written.find('('); open != std::string_view::npos && written.ends_with(')')) {
        const Json argument(written.substr(open + 1, written.size() - open - 2));
        return [call = findAction(from, written.substr(0, open), place), argument](const Json&) { call(argument); };
    }
    if (const auto sides = split(written, '.'); sides.size() == 2)
        return actionOfClass(from, sides[0], sides[1], place);

    // A row made from a layout of its own may also call the window that it is put into.
    for (Node* node = &from; node; node = node == root_ && !original_ ? node->parent_ : nextAbove(*node)) {
        for (const auto& script : node->components()) {
            if (auto call = Binder::findAction(*script, written)) return script->whileAlive(std::move(call));
        }
    }
    place.fail(fmt::format("no script around this element has the action \"{}\"", written));
}

Ref<Node> Node::copy(Node& parent) const {
    // A copy is built anew from the element, so children added since then are not carried over.
    if (!source_) throw std::logic_error(fmt::format("{} is not from a layout, so it cannot be copied", path()));
    return LayoutBuilder(this).build(*source_, parent);
}

Ref<Node> instantiate(std::string_view key, Node& parent) {
    return LayoutBuilder().build(layoutFor(key), parent);
}

void instantiateLater(std::string key, Node& parent, std::function<void(Node&)> onArrived) {
    world().post([key = std::move(key), parent = Ref<Node>(parent), onArrived = std::move(onArrived)] {
        if (!parent || parent->isDoomed()) return;
        const Ref<Node> node = instantiate(key, *parent);
        if (onArrived) guarded(node.get(), [&] { onArrived(*node); });
    });
}

namespace {

/// A bare holder of other pieces: it has nothing of its own that its children could look for.
bool isHolder(const LayoutElement& element) {
    return (element.tag == "node" || element.tag == "canvas") && element.ids.empty() && element.scripts.empty() &&
           !element.attribute("on-tap");
}

// Must split the tree as buildNextPiece does, or progress would not end at 1. A holder with two
// panels and one part gives 1 + 1 + 1 = 3, so progress goes 1/3, 2/3, 1.
int countPieces(const LayoutElement& element) {
    if (!isHolder(element)) return 1;
    int count = 1;
    for (const auto& child : element.children) {
        if (!isPartOfParent(child.tag)) count += countPieces(child);
    }
    return count;
}

struct PieceLoad {
    std::deque<std::pair<const LayoutElement*, Ref<Node>>> waiting;
    int pieces = 0;
    int built = 0;
    Ref<Node> tree;
    bool treeActive = true;
    std::function<void(float)> onProgress;
    std::function<void(Node&)> onArrived;
};

void buildNextPiece(const std::shared_ptr<PieceLoad>& load) {
    // Copied out, because pop_front destroys the entry. Taking from the front builds parents
    // before their children and keeps siblings in written order.
    const auto [element, parent] = load->waiting.front();
    load->waiting.pop_front();
    // Losing the parent ends the load: nothing more is posted and onArrived is not called.
    if (!parent || parent->isDoomed()) return;
    const Ref<Node> node =
        isHolder(*element) ? LayoutBuilder().buildShell(*element, *parent) : LayoutBuilder().build(*element, *parent);
    if (!load->tree) {
        // Nothing in it starts before the whole tree is there.
        load->tree = node;
        // Remembered before switching off, so a layout written with active="false" stays off at
        // the end.
        load->treeActive = node->isActive();
        node->setActive(false);
    }
    if (isHolder(*element)) {
        for (const auto& child : element->children) {
            if (!isPartOfParent(child.tag)) load->waiting.emplace_back(&child, node);
        }
    }
    ++load->built;
    if (load->onProgress) load->onProgress(static_cast<float>(load->built) / static_cast<float>(load->pieces));
    if (!load->waiting.empty()) return world().post([load] { buildNextPiece(load); });
    load->tree->setActive(load->treeActive);
    if (load->onArrived) guarded(load->tree.get(), [&] { load->onArrived(*load->tree); });
}

}  // namespace

void instantiateInPieces(std::string key, Node& parent, std::function<void(float)> onProgress,
                         std::function<void(Node&)> onArrived) {
    world().post([key = std::move(key), parent = Ref<Node>(parent), onProgress = std::move(onProgress),
                  onArrived = std::move(onArrived)] {
        if (!parent || parent->isDoomed()) return;
        const LayoutElement& layout = layoutFor(key);
        auto load = std::make_shared<PieceLoad>();
        load->waiting.emplace_back(&layout, parent);
        load->pieces = countPieces(layout);
        load->onProgress = onProgress;
        load->onArrived = onArrived;
        buildNextPiece(load);
    });
}

}  // namespace pertasa
