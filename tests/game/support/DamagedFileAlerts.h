// While one lives, each damaged file kept aside is shown as the game shows it (PlayerFileAlert):
// the alert comes once the main run loop has turned.
#pragma once

#include "game/app/PlayerFileAlert.h"
#include "platform/DamagedFile.h"

struct DamagedFileAlerts {
    DamagedFileAlerts() { platform::setDamagedFileObserver(PlayerFileAlert::showDamaged); }
    ~DamagedFileAlerts() { platform::setDamagedFileObserver(nullptr); }
    DamagedFileAlerts(const DamagedFileAlerts&) = delete;
    DamagedFileAlerts& operator=(const DamagedFileAlerts&) = delete;
};
