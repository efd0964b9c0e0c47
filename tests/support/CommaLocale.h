#pragma once
// Switches LC_NUMERIC to a locale whose decimal separator is a comma, for as long as the object
// lives. The locale is compiled once per test program into a temporary folder, so no system locale
// needs to be installed; active() is false when that cannot be done.
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return switched; }

private:
    bool switched = false;
};
