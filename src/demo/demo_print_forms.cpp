// Print forms: the forms KA900REP with their fields KA901RAT and fixed texts KA902RPR. The
// refresh finds a form by its description, a field by its order number and a text by its
// description, so a target's copies have ids of their own, and differ form by form: one is the
// same, one moved on the page, one is missing, one has a field changed and one missing, one
// carries another second name; an inactive source form does not travel.
//
// Besides, the source's first form has neither fields nor texts, so a search for a form's
// details that only moves forward through the detail files would lose every later form's; and
// the target refuses one new form: its forms carry a unique index on their code, which the
// new form shares with a form of the target's own.
#include <array>
#include <span>

#include "demo/demo_families.h"

namespace zut::db::demo {
namespace {

struct Field {
    const char* description;
    char type;  // 'C' text, 'D' date, 'N' number
    int x;
    int y;
    int length;
    const char* picture;
};

struct Text {
    const char* description;
    const char* text;
    int x;
    int y;
};

struct Form {
    const char* description;
    const char* code;
    const char* formClass;
    const char* file;
    const char* secondName;
    char status;  // in the source
    Difference target;
    std::span<const Field> fields;
    std::span<const Text> texts;
};

constexpr Field kReportFields[] = {
    {"Priimek in ime", 'C', 20, 40, 40, ""},
    {"Datum rojstva", 'D', 120, 40, 10, "DD.MM.YYYY"},
    {"Številka ZZZS", 'C', 20, 50, 9, "999999999"},
    {"Naročnik", 'C', 120, 50, 40, ""},
    {"Datum odvzema", 'D', 20, 60, 16, "DD.MM.YYYY HH24:MI"},
    {"Preiskava", 'C', 20, 80, 40, ""},
    {"Rezultat", 'N', 100, 80, 10, "9999.99"},
    {"Enota", 'C', 130, 80, 10, ""},
    {"Referenčne vrednosti", 'C', 150, 80, 20, ""},
};
constexpr Text kReportTexts[] = {
    {"GLAVA", "Klinični inštitut za klinično kemijo in biokemijo", 20, 10},
    {"NASLOV", "LABORATORIJSKI IZVID", 70, 25},
    {"PODPIS", "Odgovorna oseba: ______________________", 20, 260},
    {"OPOMBA", "Izvid je veljaven brez žiga in podpisa.", 20, 275},
};
constexpr Field kReferralFields[] = {
    {"Priimek in ime", 'C', 20, 30, 40, ""},   {"Naslov", 'C', 20, 40, 60, ""},
    {"Napotni zdravnik", 'C', 20, 50, 40, ""}, {"Diagnoza (MKB-10)", 'C', 120, 50, 10, ""},
    {"Nujnost", 'C', 150, 50, 10, ""},
};
constexpr Text kReferralTexts[] = {
    {"NASLOV", "NAPOTNICA ZA LABORATORIJSKE PREISKAVE", 40, 15},
    {"NOGA", "Vzorce sprejemamo od 7. do 14. ure.", 20, 280},
};
constexpr Field kLabelFields[] = {
    {"Črtna koda", 'C', 2, 2, 12, "*9999999999*"},
    {"Priimek in ime", 'C', 2, 12, 24, ""},
    {"Vrsta vzorca", 'C', 2, 18, 10, ""},
};
constexpr Text kLabelTexts[] = {{"ODDELEK", "OKB", 30, 18}};
constexpr Field kDischargeFields[] = {
    {"Priimek in ime", 'C', 20, 40, 40, ""},
    {"Datum sprejema", 'D', 20, 50, 10, "DD.MM.YYYY"},
    {"Datum odpusta", 'D', 80, 50, 10, "DD.MM.YYYY"},
    {"Odpustna diagnoza", 'C', 20, 60, 60, ""},
    {"Terapija ob odpustu", 'C', 20, 80, 80, ""},
};
constexpr Text kDischargeTexts[] = {
    {"NASLOV", "ODPUSTNO PISMO", 70, 20},
    {"PODPIS", "Lečeči zdravnik:", 20, 250},
    {"ŽIG", "Žig ustanove", 150, 250},
};
constexpr Field kInvoiceFields[] = {
    {"Plačnik", 'C', 20, 40, 40, ""},
    {"Številka računa", 'C', 130, 30, 15, ""},
    {"Storitev", 'C', 20, 70, 50, ""},
    {"Znesek", 'N', 150, 70, 12, "999999.99"},
};
constexpr Text kInvoiceTexts[] = {
    {"NASLOV", "RAČUN ZA SAMOPLAČNIKE", 60, 15},
    {"DDV", "DDV ni obračunan po 1. točki 42. člena ZDDV-1.", 20, 270}};
constexpr Field kOldFields[] = {{"Priimek in ime", 'C', 10, 10, 30, ""}};
constexpr Field kAppointmentFields[] = {
    {"Priimek in ime", 'C', 20, 20, 40, ""},
    {"Datum in ura preiskave", 'D', 20, 30, 16, "DD.MM.YYYY HH24:MI"},
    {"Priprava na preiskavo", 'C', 20, 40, 80, ""},
};
constexpr Text kAppointmentTexts[] = {
    {"NASLOV", "OBVESTILO O TERMINU PREISKAVE", 50, 10},
    {"NOGA", "Na preiskavo pridite tešči.", 20, 270},
};

// The code of the target's own form, which the target refuses to give to a second form.
constexpr const char* kAppointmentCode = "OBVTERM";

constexpr std::array<Form, 8> kForms = {{
    // The first form by id, with neither fields nor texts, before the forms that have them.
    {"Ovojnica za izvide",
     "OVOJ",
     "OVOJNICA",
     "ovojnica.rpt",
     "Ovojnica",
     '1',
     Difference::Equal,
     {},
     {}},
    {"Laboratorijski izvid", "IZVLAB", "IZVID", "izvid_lab.rpt", "Izvid", '1', Difference::Equal,
     kReportFields, kReportTexts},
    {"Napotnica za laboratorijske preiskave", "NAPLAB", "NAPOTNICA", "napotnica.rpt", "Napotnica",
     '1', Difference::Changed, kReferralFields, kReferralTexts},
    {"Nalepka za epruveto", "NALEP", "NALEPKA", "nalepka.rpt", "Nalepka", '1', Difference::Missing,
     kLabelFields, kLabelTexts},
    {"Odpustno pismo", "ODPUST", "PISMO", "odpustno.rpt", "Odpustnica", '1', Difference::Older,
     kDischargeFields, kDischargeTexts},
    {"Račun za samoplačnike", "RACSAM", "RACUN", "racun_sam.rpt", "Račun", '1', Difference::Newer,
     kInvoiceFields, kInvoiceTexts},
    {"Star izvid – ne uporabljaj",
     "IZVSTAR",
     "IZVID",
     "izvid_star.rpt",
     "",
     '0',
     Difference::Missing,
     kOldFields,
     {}},
    // New in the target, but its code belongs to the target's own form "Obvestilo o terminu
    // pregleda", so the target refuses the insert; its fields and texts must be skipped and
    // counted, never written under an id that names no form.
    {"Obvestilo o terminu preiskave", kAppointmentCode, "OBVESTILO", "obvestilo_lab.rpt",
     "Obvestilo", '1', Difference::Missing, kAppointmentFields, kAppointmentTexts},
}};

void writeFields(DemoContext& c, const Form& form, std::int64_t formId, int formIndex) {
    int order = 0;
    for (const Field& f : form.fields) {
        ++order;
        const bool target = !c.source();
        // In the form whose copy is older, the target lacks the fourth field and shows the
        // second one in another font.
        const bool older = target && form.target == Difference::Older;
        if (older && order == 4) {
            continue;
        }
        c.writer.insert("KA901RAT",
                        {{"SIFRA901", c.writer.nextId("KA901RAT")},
                         {"SIFRA900", formId},
                         {"DESC_901", f.description},
                         {"TYPE_901", std::string(1, f.type)},
                         {"AXISX901", f.x},
                         {"AXISY901", f.y},
                         {"LENG_901", f.length},
                         {"PICT_901", f.picture},
                         {"FONT_901", older && order == 2 ? "Courier New,9" : "Arial,10"},
                         {"COND_901", nullptr},
                         {"ORDIN901", order},
                         {"STAT_901", "1"},
                         {"DEFLT901", nullptr},
                         {"INFO901", order == 1 ? "Iz matičnih podatkov pacienta" : ""},
                         {"RATID901", "F" + std::to_string(order)},
                         {"DATUMIPL", changeDate(c.side, Difference::Equal, formIndex)},
                         {"USER_IPL", changeUser(formIndex)}});
    }
}

void writeTexts(DemoContext& c, const Form& form, std::int64_t formId, int formIndex) {
    for (const Text& t : form.texts) {
        const bool changed = !c.source() && form.target == Difference::Older &&
                             std::string(t.description) == "PODPIS";
        c.writer.insert("KA902RPR", {{"SIFRA902", c.writer.nextId("KA902RPR")},
                                     {"SIFRA900", formId},
                                     {"DESC_902", t.description},
                                     {"INIT_902", changed ? targetVersion(t.text) : t.text},
                                     {"LEFT_902", t.x},
                                     {"TOP__902", t.y},
                                     {"RELX_902", 0},
                                     {"RELY_902", 0},
                                     {"STAT_902", "1"},
                                     {"DATUMIPL", changeDate(c.side, form.target, formIndex)},
                                     {"USER_IPL", changeUser(formIndex)}});
    }
}

void writeForm(DemoContext& c, const Form& form, int index) {
    const bool target = !c.source();
    const std::int64_t id = c.writer.nextId("KA900REP");
    c.writer.insert("KA900REP",
                    {{"SIFRA900", id},
                     {"DESC_900", form.description},
                     {"LEFT_900", target && form.target == Difference::Changed ? 15 : 10},
                     {"TOP_900", 10},
                     {"RELX_900", 210},
                     {"RELY_900", 297},
                     {"SIFRAX03", nullptr},
                     {"CODE_900", form.code},
                     {"CLASS900", form.formClass},
                     {"NAME_900", form.file},
                     {"ACTIV900", "D"},
                     {"NAME2900", target && form.target == Difference::Newer
                                      ? laterTargetVersion(form.secondName)
                                      : form.secondName},
                     {"PARAM900", index == 0 ? "KOPIJE=2;LOGOTIP=DA" : ""},
                     {"STAT_900", std::string(1, form.status)},
                     {"DATUMIPL", changeDate(c.side, form.target, index)},
                     {"USER_IPL", changeUser(index)}});
    writeFields(c, form, id, index);
    writeTexts(c, form, id, index);
}

}  // namespace

void writePrintForms(DemoContext& c) {
    if (!c.source()) {
        // The target keeps its forms' codes unique, as some installations do, so an insert of
        // a form with a code the target has already is refused (ORA-00001).
        c.writer.execute("create unique index vork.ka900rep_code900 on ka900rep (code_900)");
        static constexpr Field kOwnFields[] = {{"Priimek in ime", 'C', 20, 20, 40, ""}};
        const Form own = {"Obvestilo o terminu pregleda",
                          kAppointmentCode,
                          "OBVESTILO",
                          "obvestilo.rpt",
                          "Obvestilo",
                          '1',
                          Difference::Equal,
                          kOwnFields,
                          {}};
        writeForm(c, own, 7);
    }
    int index = 0;
    for (const Form& form : kForms) {
        const int i = index++;
        if (c.source() || targetHas(form.target)) {
            writeForm(c, form, i);
        }
    }
}

}  // namespace zut::db::demo
