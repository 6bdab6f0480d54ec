// The general tables DEMO_SIFRANT (materials with a price, a date and a CLOB description) and
// DEMO_ODDELEK_OSEBA (people of the departments, referring to KR031ORG by id), both scaled.
// The general import matches rows by their keys and translates the department through its
// code, so a target's ids differ, some people belong to departments the target lacks, and the
// target's copies differ in every column kind.
#include <cmath>

#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

std::string descriptionOf(const MaterialWords& m, int index, bool changed) {
    if (index % 5 == 4) {
        return {};  // no description: a NULL CLOB
    }
    std::string text = std::string("Pakiranje: ") + m.package + ".\r\n";
    text += "Naročamo pri dobavitelju po okvirnem sporazumu; rok dobave je pet delovnih dni.\r\n";
    text += changed ? "Hraniti v hladilniku pri 2–8 °C."
                    : "Hraniti pri sobni temperaturi, zaščiteno pred svetlobo in vlago.";
    if (index == 0) {
        // One long description, longer than a DBF memo block many times over.
        for (int line = 1; line <= 60; ++line) {
            text += "\r\nNavodilo " + std::to_string(line) +
                    ": pred uporabo preverite rok uporabnosti in celovitost ovojnine; "
                    "poškodovano pakiranje vrnite skladišču z zapisnikom o reklamaciji.";
        }
    }
    // No line break at the end: the export drops trailing blanks and line breaks, and an equal
    // row would then show as changed.
    return text;
}

void writeMaterial(DemoContext& c, int index, const std::string& code, Difference difference) {
    const auto list = materials();
    const MaterialWords& m = cycled(list, index);
    const int round = index / static_cast<int>(list.size());
    const bool target = !c.source();
    std::string name = m.name;
    if (round > 0) {
        name += " – serija " + std::to_string(round);
    }
    double price = m.price + 0.10 * round;
    if (target && (difference == Difference::Changed || difference == Difference::Inactive)) {
        price += 1.25;
    }
    c.writer.insert(
        "DEMO_SIFRANT",
        {{"ID", c.writer.nextId("DEMO_SIFRANT")},
         {"CODE", code},
         {"NAZIV", target && difference == Difference::Changed ? targetVersion(name) : name},
         // CENA is NUMBER(12,2): the database would keep the price to the cent, so the demo
         // does, and a price reads back as it was written.
         {"CENA", std::round(price * 100) / 100},
         {"DATUM", demoDate(-(index % 200))},
         {"OPIS", descriptionOf(m, index, target && difference == Difference::Newer)},
         {"DATUMIPL", changeDate(c.side, difference, index)},
         {"USER_IPL", changeUser(index)}});
}

void writePerson(DemoContext& c, int index, Difference difference) {
    const auto first = firstNames();
    const auto last = surnames();
    const int surname =
        (index / static_cast<int>(first.size()) + index * 7) % static_cast<int>(last.size());
    static constexpr const char* kTitles[] = {"dr. ", "", "mag. ", ""};
    const bool target = !c.source();
    // A changed person took another surname; an "inactive" one moved to the next department.
    const int surnameShown = target && difference == Difference::Changed
                                 ? (surname + 5) % static_cast<int>(last.size())
                                 : surname;
    const auto all = departments();
    const int department = index % static_cast<int>(all.size()) +
                           (target && difference == Difference::Inactive ? 1 : 0);
    c.writer.insert(
        "DEMO_ODDELEK_OSEBA",
        {{"ID", c.writer.nextId("DEMO_ODDELEK_OSEBA")},
         {"SIFRA031", DemoContext::idOrNull(c.departmentIds, cycled(all, department).code)},
         {"CODE", "OS" + zeroPadded(index + 1, 6)},
         {"NAME", std::string(kTitles[index % 4]) + cycled(first, index) + " " +
                      cycled(last, surnameShown)},
         {"DATUMIPL", changeDate(c.side, difference, index)},
         {"USER_IPL", changeUser(index)}});
}

}  // namespace

void writeGeneralTables(DemoContext& c) {
    if (!c.source()) {
        writeMaterial(c, 7, "T0000001", Difference::Equal);  // a material only the target has
    }
    for (int i = 0; i < c.rows; ++i) {
        const Difference difference = differenceOf(i);
        if (c.source() || targetHas(difference)) {
            writeMaterial(c, i, "M" + zeroPadded(i + 1, 6), difference);
        }
    }
    for (int i = 0; i < c.rows; ++i) {
        const Difference difference = differenceOf(i);
        const auto all = departments();
        // A target cannot hold a person of a department it lacks: the import has to translate
        // that reference and fail.
        const bool departmentMissing = cycled(all, i).target == Difference::Missing;
        if (c.source() || (targetHas(difference) && !departmentMissing)) {
            writePerson(c, i, difference);
        }
    }
}

}  // namespace zut::db::demo
