/*
 * Keeps the player profiles in one block whose memory is exactly what the file holds: load and
 * save pass bytes() whole, so a new member or a virtual method would change the file's layout.
 * Loaded data goes through repairLoadedValues before use, which makes currentProfile a valid index
 * and puts the used records in front.
 */
#include "core/app/ProfileManager.h"

#include <cstring>

#include "core/files/DataFolders.h"
#include "core/files/FileManager.h"
#include "core/engine/Logger.h"
#include "core/engine/Qel.h"
#include "core/app/SavedSettings.h"

ProfileManager::ProfileManager()
{
    // Every record starts free, so the list is empty if no file is loaded.
    std::memset(bytes(), 0, PROFILE_BLOCK_SIZE);
    newestHighscore = -1;
    currentProfile = 0;
    load();
    // Also resets newestHighscore to -1, whatever the file held.
    onCurrentProfileChanged();
}

ProfileManager::~ProfileManager() { save(); }

std::string ProfileManager::getFileName() { return "ZK4.pro"; }

void ProfileManager::load()
{
    qel->pFileManager->loadBlob(userDataFolder(), getFileName(), "2.80int", bytes(), PROFILE_BLOCK_SIZE);
    repairLoadedValues();
}

bool ProfileManager::save()
{
    return qel->pFileManager->saveBlob(PROFILE_BLOCK_SIZE, userDataFolder(), getFileName(), "2.80int", bytes());
}

// With all ten records in use the name is not added.
void ProfileManager::addProfile(const char* name)
{
    for (i32 i = 0; i < MAXPROFILES; ++i) {
        Profile& profile = profiles[i];
        if (profile.name[0] != 0) continue;
        profile.id = randomBits32();
        std::strncpy(profile.name, name, PROFILE_NAME_SIZE - 1);
        profile.name[PROFILE_NAME_SIZE - 1] = 0;
        currentProfile = i;
        onCurrentProfileChanged();
        return;
    }
}

void ProfileManager::deleteProfile(i32 index)
{
    if (index < 0 || index >= MAXPROFILES) return;
    for (i32 i = index; i < MAXPROFILES - 1; ++i) profiles[i] = profiles[i + 1];
    std::memset(&profiles[MAXPROFILES - 1], 0, sizeof(Profile));
    // If the current record was deleted, the one that moved into its place becomes current, or
    // record 0 when none did.
    if (currentProfile == index && profiles[index].name[0] == 0) currentProfile = 0;
}

i32 ProfileManager::countProfiles() const
{
    i32 count = 0;
    for (const Profile& profile : profiles)
        if (profile.name[0] != 0) ++count;
    return count;
}

void ProfileManager::onCurrentProfileChanged()
{
    QEL_LOG("Changing profile to '%s'...", profiles[currentProfile].name);
    newestHighscore = -1;
}

void ProfileManager::repairLoadedValues()
{
    if (currentProfile < 0 || currentProfile >= MAXPROFILES) currentProfile = 0;
    for (Profile& profile : profiles)
        if (std::memchr(profile.name, 0, sizeof profile.name) == nullptr) profile.name[PROFILE_NAME_SIZE - 1] = 0;

    // The lists and counts assume the records in use come first: close any gap before one, keeping
    // their order and the current record.
    i32 used = 0;
    i32 current = 0;
    for (i32 i = 0; i < MAXPROFILES; ++i) {
        if (profiles[i].name[0] == 0) continue;
        if (i == currentProfile) current = used;
        // used never exceeds i, so no record is overwritten before it is read. With records 0 and
        // 3 in use and 3 current, current ends as 1.
        profiles[used++] = profiles[i];
    }
    for (i32 i = used; i < MAXPROFILES; ++i) std::memset(&profiles[i], 0, sizeof(Profile));
    currentProfile = current;
}
