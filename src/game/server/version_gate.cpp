/*
 * Judges whether the app is behind the newest version and fills the window that says so. Init
 * reads the server's answer, GetLastVersion picks the number for the running market, and
 * isNewerThanApp compares it with the installed one. Check reads the copy held by Authorization,
 * which must be filled first, and GoUpdate opens the store page.
 */
#include "game/server/version_gate.h"

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/scene/binder.h"
#include "engine/ui/label.h"
#include "game/frame/language.h"
#include "game/frame/message_box.h"
#include "game/frame/object_pooling.h"
#include "game/server/authorization.h"
#include "game/server/backend_client.h"

namespace pertasa {

PERTASA_SCRIPT(LastVersionCtrl);

// The assignment replaces the whole struct, Changelog included, so a second Init does not double
// the lines. The values follow the order in which the fields are declared.
void LastVersionCtrl::LastVersion::Init(const Json& node) {
    *this = {node["srvstate"].asString(), node["Version"].asFloat(), node["CafeVersion"].asFloat(),
             node["MyketVersion"].asFloat(), node["BundleVersion"].asInt()};
    for (const Json& line : node["Changelog"]) Changelog.push_back(line.asString());
}

float LastVersionCtrl::LastVersion::GetLastVersion() const {
    const auto market = UlmoraBackEnd::Ins->mymarket;
    if (market == UlmoraBackEnd::Market::Bazaar) return CafeVersion;
    return market == UlmoraBackEnd::Market::Myket ? MyketVersion : Lastversion;
}

bool LastVersionCtrl::LastVersion::isNewerThanApp() const {
    // Strictly greater: against a newest version of 2.5, an app at 2.4 is behind and one at 2.5 is
    // not.
    return GetLastVersion() > parseFloat(Phone::appVersion());
}

void LastVersionCtrl::bind(Binder& b) {
    b.field("cheng", cheng);
    b.field("version", version);
    b.field("Oldversion", Oldversion);
    b.field("update", update_);
    b.field("maintenance", maintenance_);
    b.action("GoUpdate", &LastVersionCtrl::GoUpdate);
}

void LastVersionCtrl::Check() {
    const LastVersion& newest = Authorization::INS->MyLastVersio;
    // Exactly one of the two panels is active. During maintenance the labels below are not filled.
    maintenance_->setActive(newest.isInMaintenance());
    update_->setActive(!newest.isInMaintenance());
    if (newest.isInMaintenance())
        // Over this window, which lies above the menu's own message boxes.
        return ObjectPooling::ins->implant_msgctrlToFirstCanvas()->ShowMessage(
            "", localized("MSG_server_inmaintenance"), MsgBoxType::warning, this, false);

    Oldversion->setText(fmt::format("نسخه فعلی  \n{}", Phone::appVersion()));
    version->setText(fmt::format("نسخه جدید  \n{}", newest.GetLastVersion()));
    std::vector<std::string> lines;
    lines.reserve(newest.Changelog.size());
    for (const std::string& line : newest.Changelog) lines.push_back(" - " + line);
    cheng->setText(join(lines, "\n"));
}

void LastVersionCtrl::GoUpdate() {
    // Any market other than Myket gets the bazaarLink page.
    const bool isMyket = UlmoraBackEnd::Ins->mymarket == UlmoraBackEnd::Market::Myket;
    phone().openLink(settings()[isMyket ? "myketLink" : "bazaarLink"].asString());
}

}  // namespace pertasa
