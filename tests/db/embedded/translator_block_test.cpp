// Anonymous blocks and the statements that the engine carries out itself.
#include <gtest/gtest.h>

#include "db/embedded/dialect_translator.h"
#include "translator_test_support.h"

namespace zut::db::embedded {

// Defined in the library's namespace rather than the anonymous one, so argument-dependent lookup
// finds them when EXPECT_EQ compares and prints vectors of BlockStep.
bool operator==(const BlockStep& a, const BlockStep& b) {
    return a.target == b.target && a.sql == b.sql;
}

// Lets a failed comparison show the steps.
void PrintTo(const BlockStep& step, std::ostream* out) {
    *out << "{" << step.target << ", " << step.sql << "}";
}

namespace {

using testing::expectRefused;
using testing::translated;

// An empty target marks a call whose result is dropped; a named target is the upper-cased bind
// that receives the one-row SELECT. bindNames lists targets and inputs alike, each once, in order
// of first appearance: MODE before U, and V, A, W. A "null;" statement yields no step, and a label
// after END is accepted.
TEST(BlockTranslation, EachStatementOfTheBlockIsAStep) {
    struct Case {
        const char* block;
        std::vector<BlockStep> steps;
        std::vector<std::string> bindNames;
    };
    // The same step is expected from lower-case text with blanks and from upper-case text with
    // none after BEGIN or before END, so keyword boundaries come from tokens, not spacing.
    const BlockStep nextId{"NASLEDNJI", "SELECT ora_call('VORK.GETSEQUENCE','KA000HED')"};
    const Case cases[] = {
        {"begin :naslednji:=vork.getSequence('KA000HED'); end;", {nextId}, {"NASLEDNJI"}},
        {"BEGIN:NASLEDNJI:=   VORK.GETSEQUENCE('KA000HED');END;", {nextId}, {"NASLEDNJI"}},
        {"begin \n vork.pckLogParam.initParam('QAL'); \nend; ",
         {{"", "SELECT ora_call('VORK.PCKLOGPARAM.INITPARAM','QAL')"}},
         {}},
        {"begin olma_util.activateLARGERB('RB', :mode); :u := vork.pckLogParam.getUser;\n"
         "  null; vork.pckLogParam.initParam; end blok;",
         {{"", "SELECT ora_call('OLMA_UTIL.ACTIVATELARGERB','RB', :MODE)"},
          {"U", "SELECT ora_call('VORK.PCKLOGPARAM.GETUSER')"},
          {"", "SELECT ora_call('VORK.PCKLOGPARAM.INITPARAM')"}},
         {"MODE", "U"}},
        {"begin :v := :a || 'x' || sysdate; :w := ''; end",
         {{"V", "SELECT ifnull(:A,'') || 'x' || ifnull(ora_sysdate(),'')"}, {"W", "SELECT NULL"}},
         {"V", "A", "W"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const TranslatedStatement statement = translated(c.block);
        EXPECT_EQ(statement.kind, StatementKind::Block);
        EXPECT_EQ(statement.steps, c.steps);
        EXPECT_EQ(statement.bindNames, c.bindNames);
    }
}

// Only the first and the unknown-routine cases give a full message; the rest give just the
// ORA-06550 prefix, since expectRefused compares the start of the message. Refused here: DECLARE,
// loops, nested blocks, DML, assignment to a non-bind, an empty expression, a missing semicolon or
// END, and an EXCEPTION section.
TEST(BlockTranslation, RefusesWhatIsNoAssignmentOrCall) {
    const std::pair<const char*, const char*> cases[] = {
        {"begin if :x = 1 then vork.pckLogParam.initParam('A'); end if; end;",
         "ORA-06550: the embedded engine runs only anonymous blocks of bind variable assignments "
         "(:name := expression;) and procedure calls; not supported: IF"},
        {"declare n number; begin null; end;", "ORA-06550"},
        {"begin loop null; end loop; end;", "ORA-06550"},
        {"begin begin null; end; end;", "ORA-06550"},
        {"begin insert into t values (1); end;", "ORA-06550"},
        {"begin n := 1; end;", "ORA-06550"},
        {"begin :n := ; end;", "ORA-06550"},
        {"begin vork.pckLogParam.initParam('A') end;", "ORA-06550"},
        {"begin vork.pckLogParam.initParam('A');", "ORA-06550"},
        {"begin vork.unknown('x'); end;",
         "ORA-06550: PLS-00201: identifier 'VORK.UNKNOWN' must be declared"},
        {"begin :n := vork.getSequence('X'); exception when others then null; end;", "ORA-06550"},
    };
    for (const auto& [sql, message] : cases) {
        expectRefused(sql, message);
    }
}

// Unquoted parts are upper-cased, quoted parts keep their case, and the parts are joined by a dot;
// the final ENABLE or DISABLE sets the flag whatever its case.
TEST(AdminStatements, AlterTriggerNamesTriggerAndSwitch) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"ALTER TRIGGER vork.trg_ka000hed DISABLE", "VORK.TRG_KA000HED", false},
        {"alter trigger Trg enable;", "TRG", true},
        {"alter trigger \"Vork\".\"Trg\" Enable", "Vork.Trg", true},
    };
    for (const auto& [sql, name, enable] : cases) {
        SCOPED_TRACE(sql);
        const TranslatedStatement statement = translated(sql);
        EXPECT_EQ(statement.kind, StatementKind::AlterTrigger);
        EXPECT_EQ(statement.objectName, name);
        EXPECT_EQ(statement.enable, enable);
    }
}

// The user name follows the same case rule as other names, but the password keeps its written
// case; clauses after the password are accepted.
TEST(AdminStatements, CreateUserKeepsThePasswordAsWritten) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"create user Izvor identified by Geslo123", "IZVOR", "Geslo123"},
        {"CREATE USER \"x\" IDENTIFIED BY \"Pw\" default tablespace users;", "x", "Pw"},
    };
    for (const auto& [sql, name, password] : cases) {
        SCOPED_TRACE(sql);
        const TranslatedStatement statement = translated(sql);
        EXPECT_EQ(statement.kind, StatementKind::CreateUser);
        EXPECT_EQ(statement.objectName, name);
        EXPECT_EQ(statement.password, password);
    }
}

// Without START WITH the start is 1. A negative start is kept, and options such as MINVALUE, CACHE
// and NOCYCLE pass.
TEST(AdminStatements, CreateSequenceTakesNameAndStart) {
    const std::tuple<const char*, const char*, std::int64_t> cases[] = {
        {"create sequence vork.seq_x start with 100 increment by 1 nocache", "VORK.SEQ_X", 100},
        {"CREATE SEQUENCE s;", "S", 1},
        {"create sequence s minvalue 1 maxvalue 999999999999 start with -5 cache 20 nocycle", "S",
         -5},
    };
    for (const auto& [sql, name, start] : cases) {
        SCOPED_TRACE(sql);
        const TranslatedStatement statement = translated(sql);
        EXPECT_EQ(statement.kind, StatementKind::CreateSequence);
        EXPECT_EQ(statement.objectName, name);
        EXPECT_EQ(statement.startWith, start);
    }
}

// INCREMENT BY 2 is refused although INCREMENT BY 1 passed above. A fractional start gives
// ORA-01722 rather than ORA-00922, and so does none of the other shapes.
TEST(AdminStatements, RefusesOtherShapes) {
    const std::pair<const char*, const char*> cases[] = {
        {"alter trigger vork.t compile", "ORA-00922"},
        {"alter trigger vork.t enable now", "ORA-00922"},
        {"create user u", "ORA-00922"},
        {"create user u identified externally", "ORA-00922"},
        {"create sequence s increment by 2", "ORA-00922"},
        {"create sequence s start with 1.5", "ORA-01722"},
        {"create sequence s start with", "ORA-00922"},
    };
    for (const auto& [sql, message] : cases) {
        expectRefused(sql, message);
    }
}

}  // namespace
}  // namespace zut::db::embedded
