// Analyses of medical data: PR908CXR, each evaluating one medical code and described by an XML
// document of I_XML_X03 (a CLOB, written through a LOB locator). The refresh finds an analysis
// by its code and its item by the item's code, so a target's copies have other ids, one
// document differs, one analysis is new, and one refers to a code the target lacks. One
// analysis of the source has no document, and one document is several hundred kilobytes of
// Slovenian text, so that a transfer shows it travels whole.
#include <array>

#include "demo/demo_catalogue.h"
#include "demo/demo_families.h"

namespace zut::db::demo {
namespace {

struct Rule {
    const char* condition;
    const char* advice;
};

// What describes an analysis: its document as the rules give it, none, or a long one.
enum class Document { Rules, None, Long };

struct Analysis {
    const char* code;
    const char* description;
    int item;  // index of the medical code it evaluates
    const char* type;
    const char* filter;
    char status;  // in the source
    Difference target;
    std::array<Rule, 3> rules;
    Document document = Document::Rules;
};

constexpr std::array<Analysis, 9> kAnalyses = {{
    {"LEDV",
     "Ocena ledvične funkcije (eGFR po CKD-EPI)",
     kPanelCount + 2,
     "IZRACUN",
     "starost >= 18",
     '1',
     Difference::Equal,
     {{{"eGFR >= 90", "Normalno delovanje ledvic."},
       {"eGFR < 60", "Zmanjšano delovanje ledvic – priporočen posvet z nefrologom."},
       {"eGFR < 15", "Odpoved ledvic – takoj obvestite lečečega zdravnika."}}}},
    {"SLADK",
     "Spremljanje urejenosti sladkorne bolezni",
     kPanelCount + 1,
     "TREND",
     "",
     '1',
     Difference::Changed,
     {{{"HbA1c < 7", "Sladkorna bolezen je dobro urejena."},
       {"HbA1c >= 7", "Slabša urejenost – preverite zdravljenje."},
       {"HbA1c >= 9", "Slaba urejenost – napotite v diabetološko ambulanto."}}}},
    {"LIPID",
     "Ocena srčno-žilnega tveganja iz lipidnega profila",
     1,
     "OCENA",
     "starost >= 40",
     '1',
     Difference::Missing,
     {{{"LDL > 3", "Zvišan LDL-holesterol."},
       {"HDL < 1", "Znižan HDL-holesterol."},
       {"TRIG > 1.7", "Zvišani trigliceridi – ponovite na tešče."}}}},
    {"KKS",
     "Razlaga kompletne krvne slike",
     0,
     "OCENA",
     "",
     '1',
     Difference::Missing,
     {{{"HB < 120", "Anemija – določite železo in feritin."},
       {"L > 10", "Levkocitoza – ocenite vnetne kazalce."},
       {"TR < 150", "Trombocitopenija – ponovite preiskavo."}}}},
    {"ELEKT",
     "Motnje elektrolitov",
     2,
     "OPOZORILO",
     "",
     '1',
     Difference::Newer,
     {{{"NA < 135", "Hiponatriemija."},
       {"K > 5.5", "Hiperkaliemija – preverite hemolizo vzorca."},
       {"K < 3.5", "Hipokaliemija."}}}},
    {"GLUK",
     "Glukoza na tešče",
     kPanelCount,
     "OPOZORILO",
     "na_tešče = 'D'",
     '1',
     Difference::Older,
     {{{"GLU >= 7", "Sum na sladkorno bolezen – ponovite meritev."},
       {"GLU >= 6.1", "Mejna glukoza na tešče."},
       {"GLU < 3.6", "Hipoglikemija."}}}},
    {"STARA",
     "Stara analiza – ne uporabljaj",
     kPanelCount,
     "OCENA",
     "",
     '0',
     Difference::Missing,
     {{{"GLU > 0", "Opuščeno."}, {"", ""}, {"", ""}}}},
    {"BREZX",
     "Analiza brez opisa – dokument XML manjka",
     0,
     "OCENA",
     "",
     '1',
     Difference::Missing,
     {{{"HB < 100", "Huda slabokrvnost."}, {"", ""}, {"", ""}}},
     Document::None},
    {"SEDIM",
     "Obsežna razlaga urinskega sedimenta",
     0,
     "RAZLAGA",
     "",
     '1',
     Difference::Missing,
     {{{"ERI > 5", "Hematurija – ponovite preiskavo."}, {"", ""}, {"", ""}}},
     Document::Long},
}};

// The long document's explanations: about 330 KB with Slovenian letters in every line.
constexpr int kLongExplanations = 1500;

std::string xmlText(const std::string& text) {
    std::string escaped;
    for (const char ch : text) {
        switch (ch) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += ch;
        }
    }
    return escaped;
}

std::string documentOf(const Analysis& a, const std::string& itemCode, bool changed) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    xml += "<analiza koda=\"" + xmlText(a.code) + "\" vrsta=\"" + xmlText(a.type) + "\">\r\n";
    xml += "  <naziv>" + xmlText(a.description) + "</naziv>\r\n";
    xml += "  <podatek koda=\"" + xmlText(itemCode) + "\"/>\r\n";
    for (const Rule& rule : a.rules) {
        if (*rule.condition == '\0') {
            continue;
        }
        xml += "  <pravilo pogoj=\"" + xmlText(rule.condition) + "\">" + xmlText(rule.advice) +
               "</pravilo>\r\n";
    }
    if (changed) {
        xml += "  <opomba>Pravila iz leta 2022, čakajo na pregled.</opomba>\r\n";
    }
    if (a.document == Document::Long) {
        for (int n = 1; n <= kLongExplanations; ++n) {
            xml += "  <razlaga zaporedje=\"" + std::to_string(n) +
                   "\">Število eritrocitov v vidnem polju je preseglo mejo; če se najdba "
                   "ponovi, naj zdravnik oceni, ali gre za okužbo sečil, kamne ali "
                   "poškodbo ledvičnih glomerulov (čšž ČŠŽ).</razlaga>\r\n";
        }
    }
    xml += "</analiza>\r\n";
    return xml;
}

}  // namespace

void writeAnalyses(DemoContext& c) {
    int index = 0;
    for (const Analysis& a : kAnalyses) {
        const int i = index++;
        const std::string itemCode = medicalCodeAt(a.item).code;
        const auto item = c.codeIds.find(itemCode);
        if (a.item >= c.rows || item == c.codeIds.end() || (!c.source() && !targetHas(a.target))) {
            continue;
        }
        const DateTime date = changeDate(c.side, a.target, i);
        Value documentId;  // NULL: the analysis has no document
        if (a.document != Document::None) {
            documentId = c.writer.nextId("I_XML_X03");
            const bool changed = !c.source() && a.target == Difference::Changed;
            c.writer.insert("I_XML_X03", {{"SIFRAX03", documentId},
                                          {"TYPE_X03", "ANALIZA"},
                                          {"XML__003", documentOf(a, itemCode, changed)},
                                          {"STAT_X03", "1"},
                                          {"DATUMIPL", date},
                                          {"USER_IPL", changeUser(i)}});
        }
        const bool newer = !c.source() && a.target == Difference::Newer;
        c.writer.insert("PR908CXR",
                        {{"SIFRA908", c.writer.nextId("PR908CXR")},
                         {"SIFRD908", nullptr},
                         {"SIFRA055", item->second},
                         {"SIFRAX03", documentId},
                         {"DESC_908", newer ? laterTargetVersion(a.description) : a.description},
                         {"TYPE_908", a.type},
                         {"FILTR908", a.filter},
                         {"DATE_908", demoDate(-30 * (i + 1))},
                         {"STAT_908", std::string(1, a.status)},
                         {"DATUMIPL", date},
                         {"USER_IPL", changeUser(i)},
                         {"CODE_908", a.code}});
    }
}

}  // namespace zut::db::demo
