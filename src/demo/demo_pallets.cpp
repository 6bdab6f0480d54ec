// Pallets KA116PAL with the services they bundle (PO116NHC). The refresh only inserts what a
// target lacks: pallets by code, links by pallet and service, services by code; so a target
// lacks pallets and links, holds one pallet with another description, and lacks a department,
// a service, an article and a tax rate that source pallets need. Past the fixed pallets, a demo
// of many rows adds pallets of its own (demo_catalogue.h), so that the pallets' transfers grow
// with it.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"

namespace zut::db::demo {
namespace {

struct Pallet {
    const char* code;
    const char* description;
    const char* department;
    char services;  // SERV_116
    char status;    // in the source
    Difference target;
    std::vector<int> members;  // service indexes (demo_catalogue.h)
};

// Services by index: 2a is the laboratory determination of analyte a, 2k+1 clinical service k.
const std::array<Pallet, 7>& pallets() {
    static const std::array<Pallet, 7> kPallets = {{
        {"LAB-OSN",
         "Osnovni laboratorijski profil",
         "OKB",
         'D',
         '1',
         Difference::Equal,
         {5, 0, 4, 10, 12, 42, 58}},
        {"KARDIO",
         "Kardiološki pregled",
         "INT",
         'D',
         '1',
         Difference::Changed,
         {1, 9, 50, 24, 31, 33}},
        {"PED-SPR",
         "Sprejem na pediatrični oddelek",
         "PED",
         'D',
         '1',
         Difference::Missing,
         {1, 7, 58, 42}},
        {"NEV-AMB", "Nevrološka ambulanta", "NEV", 'D', '1', Difference::Missing, {45, 3}},
        {"URG",
         "Obravnava v urgentnem centru",
         "URG",
         'D',
         '1',
         Difference::Missing,
         {41, 37, 15, 35, 50, 52}},
        {"PREV",
         "Preventivni pregled odraslih",
         "INT",
         'N',
         '1',
         Difference::Older,
         {1, 5, 0, 24, 19, 13}},
        {"STAR-PAL", "Opuščena paleta storitev", "INT", 'N', '0', Difference::Missing, {1}},
    }};
    return kPallets;
}

void writePallet(DemoContext& c, const Pallet& p, int index) {
    const bool target = !c.source();
    const std::int64_t id = c.writer.nextId("KA116PAL");
    c.writer.insert("KA116PAL", {{"SIFRA116", id},
                                 {"CODE_116", p.code},
                                 {"DESC_116", target && p.target == Difference::Changed
                                                  ? targetVersion(p.description)
                                                  : std::string(p.description)},
                                 {"SERV_116", std::string(1, p.services)},
                                 {"STAT_116", std::string(1, p.status)},
                                 {"SIFRA031", DemoContext::idOrNull(c.departmentIds, p.department)},
                                 {"DATUMIPL", changeDate(c.side, p.target, index)},
                                 {"USER_IPL", changeUser(index)}});
    // An older copy in the target has no services yet; a changed one lacks its second service.
    if (target && p.target == Difference::Older) {
        return;
    }
    int position = 0;
    for (const int member : p.members) {
        ++position;
        if (member >= c.rows || (target && p.target == Difference::Changed && position == 2)) {
            continue;
        }
        const auto service = c.serviceIds.find(serviceAt(member).code);
        if (service == c.serviceIds.end()) {
            continue;
        }
        c.writer.insert("PO116NHC", {{"IDPO_116", c.writer.nextId("PO116NHC")},
                                     {"SIFRA116", id},
                                     {"SIFRA011", service->second},
                                     {"DATUMIPL", changeDate(c.side, p.target, index)},
                                     {"USER_IPL", changeUser(index)}});
    }
}

// The pallets the demo adds with its rows (demo_catalogue.h), after the fixed ones. A pallet's
// target copy differs as differenceOf(pallet) says (a missing one is inserted with its links,
// an older one lacks its links, a changed one its second link); its services differ by their
// own, so the refresh inserts services too and meets their missing articles and tax rates.
void writeScaledPallets(DemoContext& c) {
    const int first = static_cast<int>(pallets().size());
    for (int pallet = 0; pallet < scaledPalletCount(c.rows); ++pallet) {
        const Difference difference = differenceOf(pallet);
        if (!c.source() && !targetHas(difference)) {
            continue;
        }
        const std::string code = scaledPalletCode(pallet);
        const std::string description = "Paleta storitev " + code;
        std::vector<int> members;
        for (int which = 0; which < kServicesPerScaledPallet; ++which) {
            members.push_back(scaledPalletServiceIndex(pallet, which));
        }
        writePallet(c,
                    {code.c_str(), description.c_str(), scaledDepartment(pallet), 'D', '1',
                     difference, members},
                    first + pallet);
    }
}

}  // namespace

void writePallets(DemoContext& c) {
    if (!c.source()) {
        writePallet(
            c, {"ZOB-PREG", "Zobozdravstveni pregled", "STO", 'N', '1', Difference::Equal, {1}}, 9);
    }
    int index = 0;
    for (const Pallet& p : pallets()) {
        const int i = index++;
        if (c.source() || targetHas(p.target)) {
            writePallet(c, p, i);
        }
    }
    writeScaledPallets(c);
}

}  // namespace zut::db::demo
