#pragma once

#include <vector>

#include "engine/core/json.h"
#include "engine/scene/node.h"

namespace pertasa {

class Label;

/// One day of the login ladder.
class DayLoginNode : public Component {
public:
    int MyDay = 1;

    void bind(Binder& b) override;
    /// `curday` is today's step, and `g` this day's gift.
    void Draw(int curday, int g);

private:
    Ref<Node> reached_, Lock, Tik;
    Ref<Label> Gemtxt, Daytxt;
};

/// The ladder of seven days in a row. A missed day starts it anew.
class DailyLogin : public Component {
public:
    /// Today's step, 1 to 7.
    int level = 1;

    void bind(Binder& b) override;
    /// Takes {"level", "lastunix", "takereward"}, and shows itself if there is a gift to take.
    void FromJson(const Json& state);
    void TakeReward();

private:
    std::vector<Ref<DayLoginNode>> MyNodeDay;
};

}  // namespace pertasa
