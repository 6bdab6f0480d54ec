// The two date texts of the groups' files. The database gives a date as
// to_char(DATUMIPL,'DD.MM.YYYY HH24:MI:SS'); the files carry it without dots and without a
// midnight time; the refresh compares a file's date with the database's as a text that sorts
// in time order. Both take a date with its dots ("05.03.2021 13:45:10") or without them
// ("05032021 13:45:10", as the files hold it), and give the same for either.
#pragma once

#include <string>
#include <string_view>

namespace zut::families {

// datumZaDBF: the date as a file of the groups holds it: day, month and year without dots
// ("05032021"), followed by a blank and the time ("05032021 13:45:10") unless the time is
// midnight or missing. An empty date stays empty.
std::string datumZaDBF(std::string_view dotted);

// datumZaPrimerjavo: "YYYY.MM.DD", followed by a blank and the time unless it is midnight or
// missing ("2021.03.05 13:45:10"), so that two dates compare as plain texts. An empty date
// gives an empty text, which sorts before every date.
std::string datumZaPrimerjavo(std::string_view date);

}  // namespace zut::families
