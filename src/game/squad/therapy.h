#pragma once

// Healing the club's injured players.

#include <vector>

#include "engine/scene/node.h"
#include "game/records/player.h"

namespace pertasa {

class Image;
class Label;
class ScrollView;
class TM_Injury;

/// A price in one currency.
struct CurrencyToPay {
    CurrencyType Currency = CurrencyType::None;
    int Amount = 0;
};

/// Shows a price: <price script="UIShowPrice" icon-id="imgCurrency" text-id="priceText"/>.
class UIShowPrice : public Component {
public:
    void bind(Binder& b) override;
    void Init(CurrencyToPay pay);

private:
    Ref<Image> imgCurrency;
    Ref<Label> priceText;
};

/// One kind of therapist.
struct Therapy {
    TherapyType Type = TherapyType::Nurse;
    int TherapySlotCount = 0;
    CurrencyToPay BuyCost;
    CurrencyType ServiceCostCurrency = CurrencyType::None;
    /// Seconds, for a light, a medium and a severe injury.
    std::vector<int> TimeByInjure;
};

/// The table of therapists.
struct TherapyData {
    std::vector<Therapy> AllTherapy;

    /// Null for a kind that the table lacks.
    const Therapy* GetTherapyByType(TherapyType type) const;
};

/// Keeps the kinds of therapy, and heals a card whose treatment has been paid.
class TherapyCTRL : public Component {
public:
    static inline Ref<TherapyCTRL> Instance;

    TherapyData Data;

    void Init(const Json& js);
    /// The profile's kinds; the nurse when it has none.
    static std::vector<TherapyType> unlocked();
    bool ValidCanService(TherapyType type) const;
    /// Whether the balance in the kind's currency reaches a threshold drawn anew from 90 to 99. Asked before the
    /// treatment is paid, since the payment itself lowers the balance.
    bool HaveEnoughCurrencyToPayService(TherapyType type, const player& card) const;
    /// Drawn anew at each call, whatever the kind and the injury.
    static int Price(TherapyType therapy, InjureLevel injure);
    /// Seconds of a treatment: the kind's times for a light (or no), a medium and a severe injury.
    int Time(TherapyType therapy, InjureLevel injure) const;
    /// The kind's times, from its place in the table; empty for a kind beyond it.
    std::vector<int> TimeListByTherapy(TherapyType therapy) const;
    /// Both tests of a service, for a treatment that is still to be paid.
    bool MayService(TherapyType type, const player& card) const;
    /// Heals the squad's card, and tells the server. The treatment has been paid for, or watched for, by then.
    void NeedService(const player& card, TherapyType therapyType);
    static void RefreshTherapyUI();

private:
    void onCreate() override;
};

/// One kind of therapist in the panel's list.
class TherapyCard : public Component {
public:
    void bind(Binder& b) override;
    void Init(TherapyType type, bool chosen);

private:
    TherapyType therapyType = TherapyType::Nurse;
    Ref<Image> imgCard;
    Ref<Label> txtTitle;
    Ref<Node> chosen_;
};

/// One bed: empty, or with a treatment under way.
class BtnAddInjuryPlayer : public Component {
public:
    void bind(Binder& b) override;
    bool IsBusy() const;
    bool treats(const player& p) const;
    void Init(const player& p, const Therapy& therapy);
    void Finish();

private:
    Ref<TM_Injury> injury;
    Ref<Node> PlusIMG;
};

/// The therapy tab of the my-players screen.
class TherapyUI : public Component {
public:
    void bind(Binder& b) override;
    void Init();
    void SwitchTherapy(TherapyType type);
    void Refresh();
    void OpenAddInjuryList();
    /// Puts the card into the first free bed, if there is one.
    void ClickToFixPlayer(const player& p);

private:
    Therapy CurrentTherapy;
    std::vector<Ref<TherapyCard>> AllCards;
    std::vector<Ref<BtnAddInjuryPlayer>> btnInjuryPlayer;
    Ref<ScrollView> rootInjuryList;
    Ref<Node> PanelInjuryList, nobodyInjured_;
    Ref<Label> injuredCount_;
};

}  // namespace pertasa
