#pragma once

#include <string_view>

namespace pertasa {

/// The reminders that the device shows while the game is closed. Each kind is pending at most once, and one that is
/// nearly due is not scheduled.
class NotificationHndlr {
public:
    /// Schedules the first five kinds from the present state.
    static void InitLunchNotification();
    static void Hndl_NoActiveUser();
    static void Set_FullEnergy_Notif();
    static void Set_UpdatePlayer_Notif();
    static void Set_Spain_Notif();
    static void Set_OpenBag_Notif();

    static void Set_Referal_Notif();
    /// In this many seconds.
    static void Set_StepAchivment_Notif(int toend);
    /// At this time of the server.
    static void Set_National_Notif(int x);

    // Reminders that no screen sets yet.
    static void Set_NotStartBag_Notif();
    static void Set_RegisterAlarm_Notif();
    /// In this many seconds.
    static void Set_FreeCoin_Notif(int toend);
    /// In this many seconds.
    static void SetSellAgentNotification(int time);

    static void SendNotifToUser(std::string_view userPusheId, std::string_view title, std::string_view content);
};

}  // namespace pertasa
