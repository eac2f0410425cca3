#pragma once
// A process locale whose decimal point is a comma and whose thousands are grouped with dots,
// as on a German phone; a real one too when the machine has it (that also moves the C
// library's rules). Restores the classic locale when it goes.
#include <clocale>
#include <locale>
#include <string>

namespace lurch::testing {

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CommaLocale {
public:
    CommaLocale() : previous(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name)) {
                cName = name;
                break;
            }
    }
    ~CommaLocale() {
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    // The C library locale that was set as well, if any.
    const std::string& CName() const { return cName; }

private:
    std::locale previous;
    std::string cName;
};

} // namespace lurch::testing
