// Departments, articles and tax rates: the small tables that pallets, services, activities and
// the people of the general table refer to by code. A target lacks some of them, holds one
// department only as inactive and knows a department the source does not, so that references
// to codes the target lacks reach every transfer that translates them.
#include "demo/demo_families.h"
#include "demo/demo_vocabulary.h"

namespace zut::db::demo {
namespace {

const char* statusOf(Side side, Difference target) {
    return side == Side::Cilj && target == Difference::Inactive ? "0" : "1";
}

std::string textOf(Side side, Difference target, const char* text) {
    return side == Side::Cilj && target == Difference::Changed ? targetVersion(text)
                                                               : std::string(text);
}

void writeDepartments(DemoContext& c) {
    DemoWriter& w = c.writer;
    if (!c.source()) {
        // Written first, so that the target's ids of the shared departments differ too.
        const std::int64_t id = w.nextId("KR031ORG");
        w.insert("KR031ORG", {{"SIFRA031", id},
                              {"CODE_031", "STO"},
                              {"DESC_031", "Stomatološka klinika"},
                              {"STAT_031", "1"},
                              {"DATUMIPL", demoDate(-200, 9, 15)},
                              {"USER_IPL", "QAL"}});
        c.departmentIds["STO"] = id;
    }
    int index = 0;
    for (const DepartmentWords& d : departments()) {
        const int i = index++;
        if (!c.source() && d.target == Difference::Missing) {
            continue;
        }
        const std::int64_t id = w.nextId("KR031ORG");
        w.insert("KR031ORG", {{"SIFRA031", id},
                              {"CODE_031", d.code},
                              {"DESC_031", textOf(c.side, d.target, d.name)},
                              {"STAT_031", statusOf(c.side, d.target)},
                              {"DATUMIPL", changeDate(c.side, d.target, i)},
                              {"USER_IPL", changeUser(i)}});
        c.departmentIds[d.code] = id;
    }
}

void writeArticles(DemoContext& c) {
    DemoWriter& w = c.writer;
    int index = 0;
    for (const ArticleWords& a : articles()) {
        const int i = index++;
        if (!c.source() && a.target == Difference::Missing) {
            continue;
        }
        const std::int64_t id = w.nextId("KA010RES");
        w.insert("KA010RES", {{"SIFRA010", id},
                              {"CODE_010", a.code},
                              {"DESC_010", textOf(c.side, a.target, a.name)},
                              {"STAT_010", statusOf(c.side, a.target)},
                              {"DATUMIPL", changeDate(c.side, a.target, i)},
                              {"USER_IPL", changeUser(i)}});
        c.articleIds[a.code] = id;
    }
}

void writeTaxes(DemoContext& c) {
    DemoWriter& w = c.writer;
    int index = 0;
    for (const TaxWords& t : taxes()) {
        const int i = index++;
        if (!c.source() && t.target == Difference::Missing) {
            continue;
        }
        const std::int64_t id = w.nextId("PR170DK0");
        w.insert("PR170DK0", {{"SIFRA170", id},
                              {"CODE_170", t.code},
                              {"DESC_170", t.name},
                              {"RATE_170", t.rate},
                              {"STAT_170", "1"},
                              {"DATUMIPL", demoDate(-365 + i)},
                              {"USER_IPL", "QAL"}});
        c.taxIds[t.code] = id;
    }
}

}  // namespace

Value DemoContext::idOrNull(const std::map<std::string, std::int64_t>& ids,
                            const std::string& code) {
    const auto it = ids.find(code);
    return it == ids.end() ? Value{} : Value{it->second};
}

void writeReferences(DemoContext& context) {
    writeDepartments(context);
    writeArticles(context);
    writeTaxes(context);
}

}  // namespace zut::db::demo
