/*
 * Holds the game's data tables and enums against its pictures and sounds. The first tests take ids
 * and enum names and ask that a picture, texture or clip is found for each; the later ones load
 * the pictures and the baked clips themselves and measure them. An EXPECT that fails does not stop
 * its loop, so one run can name several lacking pieces, with the id or name added to the message.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/render/pictures.h"
#include "game/frame/resource_ctrl.h"
#include "game/matchsetup/match_sounds.h"
#include "game/shop/shop_sku.h"

namespace pertasa {
namespace {

Json table(std::string_view name) {
    Json rows = readJsonFile(contentPath(fmt::format("data/{}.json", name)));
    // An empty table would let the loops over it pass without checking anything.
    EXPECT_GT(rows.size(), 0u) << name;
    return rows;
}

/// Each from -1 to 1.
std::vector<float> samplesOf(const Clip& clip) {
    const std::string file = readFile(contentPath(fmt::format("baked/sounds/{}.wav", clip.name))).value();
    constexpr std::size_t kChunkHeader = 8;
    std::vector<float> samples;
    // Samples start after the chunk's four-letter name and four-byte length, and are read two
    // bytes at a time to the end of the file; a lone last byte is dropped.
    for (std::size_t at = file.find("data") + kChunkHeader; at + 1 < file.size(); at += 2) {
        std::int16_t sample = 0;
        std::memcpy(&sample, file.data() + at, sizeof sample);
        // 16384 becomes 0.5, and -32768 exactly -1.
        samples.push_back(sample / 32768.0f);
    }
    return samples;
}

bool hasClip(std::string_view group, std::string_view part) {
    // The part may stand anywhere in the name. An empty part fits every name, so then the group
    // only needs to hold a clip.
    return std::ranges::any_of(clipsInGroup(group),
                               [part](const Clip* clip) { return clip->name.find(part) != std::string::npos; });
}

TEST(Content, EveryCardHasItsPortraitFlagAndTechniques) {
    for (const Json& card : table("cards")) {
        SCOPED_TRACE(card["id"].asString());
        EXPECT_TRUE(ResourceCtrl::GetLogo(card["id"].asString()));
        EXPECT_TRUE(ResourceCtrl::GetLogo(card["nation"].asString()));
        EXPECT_TRUE(ResourceCtrl::GetPost(card["post"].asEnum<PlayerPost>()));
        EXPECT_TRUE(ResourceCtrl::GetSkinTexture(card["skintype"].asString()));
        for (const Json& skill : card["MySkill"]) {
            const std::string technique = skill["Type"].asString();
            EXPECT_TRUE(ResourceCtrl::Get_SkillIco(technique)) << technique;
            EXPECT_TRUE(ResourceCtrl::Get_Skill_button_Ico(technique)) << technique;
            EXPECT_TRUE(hasClip("match", technique)) << technique;
        }
    }
}

TEST(Content, EveryTeamAndItemHasItsIconAndTexture) {
    for (const Json& team : table("teams")) {
        for (const char* field : {"teamid", "logoid", "homeshirt", "awayshirt"}) {
            EXPECT_TRUE(ResourceCtrl::GetLogo(team[field].asString())) << team[field].asString();
        }
    }
    for (const Json& item : table("item_costs")) {
        const std::string id = item["id"].asString();
        const auto kind = item["sku"].asEnum<ShopSKU>();
        // A ball needs an icon and a texture, a club kit a logo and a texture, and other items a
        // logo. The two checks with || pass at once for the kinds they do not concern.
        EXPECT_TRUE(kind == ShopSKU::Ball ? ResourceCtrl::GetBallIcon(id) : ResourceCtrl::GetLogo(id)) << id;
        EXPECT_TRUE(kind != ShopSKU::Ball || ResourceCtrl::GetBallTexture(id)) << id;
        EXPECT_TRUE(kind != ShopSKU::KitClub || ResourceCtrl::GetKitTexture(id)) << id;
    }
}

TEST(Content, EveryBagProductAndTherapyHasItsPicture) {
    // Runs over the enums themselves, so a new value fails here until its picture exists.
    for (const auto bag : enumValues<BagType>()) EXPECT_TRUE(ResourceCtrl::GetBag(bag)) << nameOf(bag);
    for (const auto sku : enumValues<ShopSKU>()) EXPECT_TRUE(ResourceCtrl::GetShopImage(nameOf(sku))) << nameOf(sku);
    for (const auto kind : enumValues<TherapyType>()) EXPECT_TRUE(ResourceCtrl::Get_TherapyIco(kind)) << nameOf(kind);
}

TEST(Content, NoPictureIsBlank) {
    for (const std::string& name : pictureNames()) {
        const Bitmap bitmap = findPicture(name)->load();
        EXPECT_TRUE(std::ranges::any_of(bitmap.pixels, [](Pixel pixel) { return pixel.a > 0; })) << name;
    }
}

TEST(Content, EveryMomentOfAMatchHasItsSound) {
    // Clips are found by the names of the enum values, so renaming a value without its clips fails
    // here.
    for (const auto group : enumValues<SoundGropeType>()) EXPECT_TRUE(hasClip("match", nameOf(group))) << nameOf(group);
    for (const char* group : {"PowerHit", "LowHit", "HitHand", "Zamin"}) EXPECT_TRUE(hasClip(group, "")) << group;
    for (const char* tag : {"Hello_Friendly", "Start",           "SRV_Pre",       "SRV_Send",      "SRV_TOR",
                            "SRV_OUT",        "SRV_Point",       "RSV_Good",      "RSV_Great",     "RSV_Bad",
                            "Pass_Side",      "Pass_L",          "Pass_R",        "Pass_pipe",     "Pass_Speed",
                            "SPK_Weak",       "SPK_Normal",      "SPK_PowerFull", "SPK_Pipe",      "BLK_Point",
                            "BLK_Retern",     "Out_Attention#1", "Out_Far",       "In_Continuous", "END"}) {
        EXPECT_TRUE(hasClip("rep", tag)) << tag;
    }
}

/// The recipes that loop, by the names of their clips.
std::vector<std::string> loopedClips() {
    std::vector<std::string> names;
    for (const Path& file : listFiles(contentPath("assets/sounds"), ".json")) {
        const Json recipes = readJsonFile(file);
        // The entry named * holds for the whole file: a loop key there makes each recipe in it
        // count, but the entry itself names no clip.
        const bool byDefault = recipes["*"].has("loop");
        for (const auto& [name, recipe] : recipes.members()) {
            if (name != "*" && (byDefault || recipe.has("loop"))) names.push_back(name);
        }
    }
    return names;
}

/// Seconds of samples below -60 dB before a sound is heard.
double silentStart(const std::vector<float>& samples) {
    constexpr float kInaudible = 0.001f;
    constexpr double kRate = 44100;
    // If no sample is loud enough this is the end, so the whole length counts as silent. The
    // lowest 16-bit value that counts as heard is 33, as 32 / 32768 is just below 0.001.
    const auto first = std::ranges::find_if(samples, [](float sample) { return std::abs(sample) >= kInaudible; });
    return static_cast<double>(first - samples.begin()) / kRate;
}

TEST(Content, NoSoundIsSilentClippedOrLate) {
    ASSERT_FALSE(clipsInGroup("").empty());
    for (const Clip* clip : clipsInGroup("")) {
        const std::vector<float> samples = samplesOf(*clip);
        double energy = 0;
        float peak = 0;
        for (const float sample : samples) {
            energy += sample * sample;
            peak = std::max(peak, std::abs(sample));
        }
        // The root mean square; without samples it is not a number, which fails as well.
        EXPECT_GT(std::sqrt(energy / samples.size()), 0.01) << clip->name;
        EXPECT_LT(peak, 0.9f) << clip->name;
        // Clipping before the level was set leaves many samples at the very peak.
        const auto atPeak = std::ranges::count_if(samples, [peak](float sample) { return std::abs(sample) == peak; });
        EXPECT_LT(atPeak, 20) << clip->name;
        // A late start is heard as lag.
        EXPECT_LT(silentStart(samples), 0.1) << clip->name;
    }
}

TEST(Content, EveryLoopJoinsWithoutAClick) {
    const std::vector<std::string> loops = loopedClips();
    // With too few recipes found, the loop below would pass with little or nothing checked.
    ASSERT_GE(loops.size(), 3u);
    for (const std::string& name : loops) {
        const Clip* clip = findClip(name);
        ASSERT_TRUE(clip) << name;
        const std::vector<float> samples = samplesOf(*clip);
        // The last sample is followed by the first when the clip repeats; a jump of 0.01 is about
        // 328 steps of a 16-bit sample.
        EXPECT_NEAR(samples.back(), samples.front(), 0.01f) << name;
    }
}

}  // namespace
}  // namespace pertasa
