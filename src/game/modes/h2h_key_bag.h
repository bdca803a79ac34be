#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace pertasa {

class Json;
class Label;
class Slider;

/// The bag that the keys of head-to-head duels fill and open.
class H2HBag : public Component {
public:
    void bind(Binder& b) override;
    void Init();
    /// Counts the profile's keys to this total, one at a time. A further count takes the place of a running one.
    void Adding(int target);
    /// The keys that the user holds once a running count has ended.
    int keysAfterCount() const;
    /// Takes "h2hKey" and "h2hBagLevel" from a reply, at once.
    void take(const Json& reply);
    void Click();

private:
    void showKeys(int keys);
    void step();

    /// The keys that open the bag of the present level.
    int MaxBagInLevel = 1;
    std::optional<int> target_;
    Ref<Slider> fill;
    Ref<Label> title, fillvalue;
    Ref<Node> locked_, ready_;
};

}  // namespace pertasa
