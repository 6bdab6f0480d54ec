#include "general/dbf_structure.h"

#include <gtest/gtest.h>

#include "structure_fixture.h"

namespace zut::general {
namespace {

// Each case holds a column and the field both mappings must turn it into; the field name is left
// empty because only type, length and decimals are compared.
struct TypeCase {
    const char* type;
    int length;
    int decimals;
    tipDBFStruktura general;  // prirediTip
    tipDBFStruktura detail;   // prirediTipMasterDetail
};

// NUMBER 10,2 grows to C12 and 6,0 to C7; DATE is C19 in the general mapping but D8 in
// master/detail, VARCHAR2 300 stays C300 in one and becomes M10 in the other, and CLOB goes the
// opposite way.
TEST(DbfStructureTypes, DictionaryTypesMapToTextAndMemoFields) {
    const TypeCase cases[] = {
        {"NUMBER", 10, 2, {"", "C", 12, 0}, {"", "C", 12, 0}},  // sign and point
        {"NUMBER", 6, 0, {"", "C", 7, 0}, {"", "C", 7, 0}},     // the sign
        {"NUMBER", 22, 0, {"", "C", 23, 0}, {"", "C", 23, 0}},  // no precision: data length
        {"INTEGER", 10, 0, {"", "C", 11, 0}, {"", "C", 11, 0}},
        {"DATE", 7, 0, {"", "C", 19, 0}, {"", "D", 8, 0}},
        {"VARCHAR2", 60, 0, {"", "C", 60, 0}, {"", "C", 60, 0}},
        {"VARCHAR2", 255, 0, {"", "C", 255, 0}, {"", "C", 255, 0}},
        {"VARCHAR2", 300, 0, {"", "C", 300, 0}, {"", "M", 10, 0}},
        {"CLOB", 4000, 0, {"", "M", 10, 0}, {"", "C", 4000, 0}},
        {"LONG", 0, 0, {"", "M", 10, 0}, {"", "M", 10, 0}},
        {"BLOB", 4000, 0, {"", "M", 10, 0}, {"", "M", 10, 0}},
        {"CHAR", 1, 0, {"", "C", 1, 0}, {"", "C", 1, 0}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.length) + "," +
                     std::to_string(c.decimals));
        for (const bool detail : {false, true}) {
            // Both functions rewrite the three values in place, hence fresh copies for each
            // mapping.
            std::string tip = c.type;
            int length = c.length;
            int decimals = c.decimals;
            (detail ? prirediTipMasterDetail : prirediTip)(tip, length, decimals);
            const tipDBFStruktura& expected = detail ? c.detail : c.general;
            EXPECT_EQ(tip + std::to_string(length) + "," + std::to_string(decimals),
                      expected.tip + std::to_string(expected.dolzina) + "," +
                          std::to_string(expected.decimalk))
                << (detail ? "master/detail" : "general");
        }
    }
}

using DbfStructure = StructureFixture;

TEST_F(DbfStructure, CreatesTheFileCuttingNamesAndTextFieldsToTheEnginesLimits) {
    const std::vector<tipDBFStruktura> definitions{
        {"POPRAVI", "C", 1, 0},    {"DOLGO_IME_POLJA", "C", 10, 0},
        {"BESEDILO", "C", 300, 0}, {"OPIS", "M", 10, 0},
        {"DATUM", "D", 8, 0},      {"ODVEC", "C", 5, 0}};
    // Six definitions with a count of 5 leave ODVEC out; DOLGO_IME_POLJA is cut to its first 10
    // characters and BESEDILO from 300 to 255.
    ASSERT_TRUE(kreirajDBF(app_, dir_.file("TEST"), definitions, 5));
    EXPECT_EQ(dbfFields(dir_.file("TEST.DBF")),
              (std::vector<std::string>{"POPRAVI=C1", "DOLGO_IME_=C10", "BESEDILO=C255", "OPIS=M10",
                                        "DATUM=D8"}));
    EXPECT_TRUE(port_.messages.empty());
}

TEST_F(DbfStructure, AFileThatCannotBeCreatedIsReported) {
    const std::string name = dir_.file("NI_MAPE/TEST");
    // NI_MAPE does not exist, so creation fails: false comes back, with one message and no space
    // after its colon.
    EXPECT_FALSE(kreirajDBF(app_, name, {{"POPRAVI", "C", 1, 0}}, 1));
    EXPECT_EQ(port_.messages, (std::vector<std::string>{"Neuspešno kreiranje tabele:" + name}));
}

TEST_F(DbfStructure, GeneratesTheDbfOfATableFromTheDictionary) {
    generirajDBF(app_, "VORK", "DEMO_SIFRANT");
    EXPECT_EQ(dbfFields(dir_.file("DEMO_SIFRANT.DBF")),
              (std::vector<std::string>{"POPRAVI=C1", "ID=C11", "CODE=C10", "NAZIV=C60", "CENA=C14",
                                        "DATUM=C19", "OPIS=M10", "DATUMIPL=C19", "USER_IPL=C10"}));
    // A table the dictionary does not know gets only the row mark.
    generirajDBF(app_, "VORK", "NI_TABELE");
    EXPECT_EQ(dbfFields(dir_.file("NI_TABELE.DBF")), (std::vector<std::string>{"POPRAVI=C1"}));
    const std::vector<tipDBFStruktura> analyses = definitionsOfTable(app_, "VORK", "PR908CXR");
    EXPECT_EQ(analyses.back().polje, "CODE_055");
}

}  // namespace
}  // namespace zut::general
