#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/component.h"

namespace pertasa {

/// Only the two amounts spent are evaluated; a condition on another key holds for everybody.
PERTASA_ENUM(Segment_Key, LastBuy, MaxBuy, TotalBuy, MatchPerDay, TotalMatch, WinRate);

/// One condition of a segment, such as TotalBuy >= 100000.
struct Segment_Rule {
    Segment_Key key = Segment_Key::LastBuy;
    std::string operation;
    int value = 0;
};

/// A named group of users: those for whom every condition holds.
struct Segment_Conditions {
    std::string name;
    std::vector<Segment_Rule> ifs;
};

/// Works out at each login which segments the user is in.
class metaDataHndlr : public Component {
public:
    /// The segment rules and their outcome.
    struct metaData {
        std::vector<Segment_Conditions> SegmentConditions;
        std::vector<std::string> AllMySegment;

        /// Computes and reports the segments. Unreadable rules send "SegmentErrore" and leave the segments as they
        /// were.
        void fullSegment(const Json& SegmentConditionsJson);
        /// Whether the user is in any of these.
        bool in_segment(const std::vector<std::string>& v) const;
        Json GetListOfAllSegment() const { return Json::arrayOf(AllMySegment); }
    };

    static inline Ref<metaDataHndlr> ins;

    metaData Metadata;
    /// The segments that the server has stored for the user.
    Json AllServerSegment;

    /// Tells the analytics service, and the server if it lacks one of the segments.
    void Update_Seg_DB() const;
    /// The letter of a kit's base colour: "W", "B", "R", "G" or "Y". Two kits of one letter clash.
    static std::string GetKitColor(std::string_view X);

private:
    void onCreate() override { ins = this; }
};

}  // namespace pertasa
