#pragma once

// The cards and rows of the head-to-head screen.

#include "engine/scene/node.h"
#include "game/modes/h2h_records.h"

namespace pertasa {

class H2H;
class Image;
class Label;

/// The base of a row that shows another user's team.
class RivalRow : public Component {
public:
    void bind(Binder& b) override;

protected:
    H2H& duelScreen() const;
    /// The logo and the name stay blank until the team has been fetched.
    void showRival(const std::string& userid);

private:
    std::string rivalId_;
    Ref<Image> logo;
    Ref<Label> name;
};

/// One offered opponent of the play period.
class H2H_OppTeam : public RivalRow {
public:
    void bind(Binder& b) override;
    void Init(const H2H_OfferTeams& T);
    void Click();

private:
    H2H_OfferTeams TT;
    Ref<Label> key, rating_, result_;
    Ref<Node> open_;
};

/// A revenge that the user may take until its window ends.
class H2H_revengeTeam : public RivalRow {
public:
    void bind(Binder& b) override;
    void Init(const H2HClass& t);
    void deActive() { setActive(false); }
    void Click();
    /// Takes the duel's keys without playing.
    void getKey();

private:
    void update() override { Tick(); }
    void Tick();

    H2HClass T;
    Ref<Label> time, key_, firstMatch_;
};

/// A duel that the user has won: it waits for the revenge, and then pays its keys.
class H2hMathObj : public RivalRow {
public:
    void bind(Binder& b) override;
    void Init(const H2HClass& t);
    void Click();

private:
    void update() override { Tick(); }
    void Tick();

    H2HClass T;
    Ref<Node> inWait_, collect_;
    Ref<Label> tim, tips;
    std::vector<Ref<Label>> key;
};

}  // namespace pertasa
