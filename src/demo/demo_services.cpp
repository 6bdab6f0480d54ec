// The services KA011NHC, the first catalogue the demo scales: row N of the source is service N
// of demo_catalogue.h, and the target's copy differs as differenceOf(N) says. A target also has
// services of its own, and some source services name an article or a tax rate that a target
// lacks, so the pallets' import meets every kind of missing reference.
#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

std::string taxOf(int index) {
    if (index % 5 == 4) {
        return "DDV22";
    }
    return index % 7 == 6 ? "DDV5" : "DDV0";
}

void writeService(DemoContext& c, int index, const Service& service, Difference difference) {
    const bool target = !c.source();
    const bool changed = target && difference == Difference::Changed;
    const bool newer = target && difference == Difference::Newer;
    const double points = service.laboratory ? 0.5 + (index % 7) * 0.25 : 1.0 + (index % 11) * 0.5;
    const std::int64_t id = c.writer.nextId("KA011NHC");
    c.writer.insert(
        "KA011NHC",
        {{"SIFRA011", id},
         {"CODE_011", service.code},
         {"TYPE_011", service.laboratory ? "L" : "S"},
         {"OPIS_011", changed ? targetVersion(service.description) : service.description},
         {"SSIF_K05", service.laboratory ? "LAB" : "AMB"},
         {"KOL__011", 1 + index % 3},
         {"SSIF_P23", "P" + std::to_string(1 + index % 4)},
         {"SSIF_P11", index % 2 == 0 ? "OZZ" : "DZZ"},
         {"SSIF_Z07", "Z07"},
         {"SIFRA170", DemoContext::idOrNull(c.taxIds, taxOf(index))},
         {"SSIF_Z17", nullptr},
         {"COEF_011", changed ? points + 0.25 : points},
         {"KONTO011", service.laboratory ? "760100" : "760000"},
         {"DATOD011", demoDate(-60 - index % 30)},
         {"DATDO011", index % 9 == 8 ? Value{demoDate(300)} : Value{}},
         {"DODOP011", nullptr},
         {"DEJOB011", service.laboratory ? "231 012" : "205 028"},
         {"SIFRA010", DemoContext::idOrNull(c.articleIds, service.article)},
         {"STAT_011", target && difference == Difference::Inactive ? "0" : "1"},
         {"DECL_011", service.description.substr(0, 40)},
         {"SSIF_P20", nullptr},
         {"INFO_011", newer ? "Cena po novem ceniku ZZZS" : "Cena po ceniku ZZZS"},
         {"DATUMIPL", changeDate(c.side, difference, index)},
         {"USER_IPL", changeUser(index)}});
    c.serviceIds[service.code] = id;
}

}  // namespace

void writeServices(DemoContext& c) {
    if (!c.source()) {
        // Services only a target has; written first, so that the ids of shared ones differ.
        const char* const own[][2] = {{"T00001", "Telefonski posvet z zdravnikom"},
                                      {"T00002", "Izdaja zdravniškega potrdila"}};
        for (const auto& [code, description] : own) {
            Service service;
            service.code = code;
            service.description = description;
            writeService(c, 1, service, Difference::Equal);
        }
    }
    for (int i = 0; i < c.rows; ++i) {
        const Difference difference = differenceOf(i);
        if (!c.source() && !targetHas(difference)) {
            continue;
        }
        writeService(c, i, serviceAt(i), difference);
    }
}

}  // namespace zut::db::demo
