#pragma once
// The player profiles: up to ten named records, the current one, and the place of the newest high
// score. One fixed 208-byte block, saved and loaded whole as "ZK4.pro". Used records come first,
// in the order they were made.
#include <string>

#include "core/app/Profile.h"
#include "core/Types.h"

constexpr i32 MAXPROFILES = 10;
constexpr i32 PROFILE_BLOCK_SIZE = 208;

class ProfileManager {
public:
    ProfileManager();   // empty list, then the stored file, then the current profile announced
    ~ProfileManager();  // saves

    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    void load();
    // False when the file was not written.
    bool save();
    void addProfile(const char* name);
    void deleteProfile(i32 index);
    i32 countProfiles() const;
    void onCurrentProfileChanged();

    static std::string getFileName();

    u8* bytes() { return reinterpret_cast<u8*>(this); }
    const u8* bytes() const { return reinterpret_cast<const u8*>(this); }

    // After a load: an out-of-range current profile goes back to 0, names are cut to their field, and
    // the records in use move up over free ones, the current one with them.
    void repairLoadedValues();

    i32 newestHighscore;
    i32 currentProfile;
    Profile profiles[MAXPROFILES];
};
static_assert(sizeof(ProfileManager) == PROFILE_BLOCK_SIZE);
