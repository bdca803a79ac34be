#pragma once

#include <vector>

#include "engine/core/json.h"

namespace pertasa {

/// The user's progress in one season.
struct Myseason {
    Myseason() = default;
    explicit Myseason(const Json& json);

    /// -1 until the user has entered the season.
    int id = -1;
    int step = 0;
    /// Gathered towards the next step.
    int score = 0;
    bool isVip = false;
    /// The steps whose free and premium gifts were taken.
    std::vector<int> taked, takedVip;
    /// The days that are open.
    std::vector<int> freeday;

    bool isTake(int atStep, bool premium) const;
    bool istakeAllPrize(bool checkVIP) const;
    bool isFreeDay(int day) const;
    bool isFreeStepDay(int day) const { return isFreeDay(day); }
    void addFreeDay(int day);
};

}  // namespace pertasa
