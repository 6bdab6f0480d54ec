/*
 * Checks the Oracle-to-SQLite translator on the text it produces and the fields it fills. It
 * covers rewritten terms, concatenation, clauses, old-style outer joins, statement kinds, session
 * settings, collected binds and RETURNING INTO details. Rewrite cases compare the whole output
 * text, so any change of spacing, case or bracketing in the translator shows here. Refusals go
 * through expectRefused, which checks only the start of the message, so many cases give just the
 * ORA code. Every translation uses the same set of known routines, which decides when a dotted
 * name becomes ora_call.
 */
#include "db/embedded/dialect_translator.h"

#include <gtest/gtest.h>

#include <span>

#include "translator_test_support.h"

namespace zut::db::embedded {
namespace {

using testing::expectRefused;
using testing::translated;

// The Oracle input and the exact SQLite text expected for it.
struct RewriteCase {
    const char* oracle;
    const char* sqlite;
};

// Takes a span so each test can pass its local array; SCOPED_TRACE labels every mismatch with the
// Oracle input.
void expectRewrites(std::span<const RewriteCase> cases) {
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.oracle);
        EXPECT_EQ(translated(c.oracle).sql, c.sqlite);
    }
}

// sysdate is rewritten only as a bare word, never as x.sysdate. In a DEFAULT clause its call is
// also put in parentheses, which SQLite requires for expression defaults. A sequence path becomes
// an upper-cased ora_nextval argument, and binds are upper-cased with the blanks after the colon
// removed. A dotted name becomes ora_call only when the routine set knows the upper-cased path,
// written with or without ().
TEST(DialectTranslator, RewritesTermsThatSqliteLacks) {
    const RewriteCase cases[] = {
        // The empty string is NULL on Oracle; a quote inside a literal is no empty string.
        {"update t set a = '', b='''' where c = ''",
         "update t set a = NULL, b='''' where c = NULL"},
        {"select sysdate, x.sysdate, SysDate d from t",
         "select ora_sysdate(), x.sysdate, ora_sysdate() d from t"},
        {"create table t (d date default sysdate)",
         "create table t (d date default (ora_sysdate()))"},
        {"insert into t (id, xml) values (1, empty_clob())",
         "insert into t (id, xml) values (1, '')"},
        {"select vork.seq_ka000hed.nextval, seq2.NEXTVAL n from t",
         "select ora_nextval('VORK.SEQ_KA000HED'), ora_nextval('SEQ2') n from t"},
        // A bind written with blanks after its colon is the same bind.
        {"insert into t (a, b) values (:a,: sifra031)",
         "insert into t (a, b) values (:A,:SIFRA031)"},
        {"select vork.getSequence('KA000HED') x from t",
         "select ora_call('VORK.GETSEQUENCE','KA000HED') x from t"},
        {"select vork.pckLogParam.getUser, vork.pckLogParam.getUser() from t",
         "select ora_call('VORK.PCKLOGPARAM.GETUSER'), ora_call('VORK.PCKLOGPARAM.GETUSER') from "
         "t"},
        {"select OLMA_UTIL.activateLARGERB ( 'RB', 'ONLINE' ) from t",
         "select ora_call('OLMA_UTIL.ACTIVATELARGERB', 'RB', 'ONLINE' ) from t"},
        // Column references stay: no routine has these names.
        {"select grp.code_061, vork.ka011nhc.code_011, po. LABG_061 from vork.ka011nhc grp",
         "select grp.code_061, vork.ka011nhc.code_011, po. LABG_061 from vork.ka011nhc grp"},
        // Terms inside strings, quoted names and comments are no terms.
        {"select 'sysdate', \"SYSDATE\" /* sysdate :b */ from t -- ''",
         "select 'sysdate', \"SYSDATE\" /* sysdate :b */ from t -- ''"},
    };
    expectRewrites(cases);
}

// Each operand that is not a literal is wrapped in ifnull(...,'') so NULL acts as empty text. The
// whole chain is also wrapped in nullif(...,'') only when every operand could be empty. So a||b
// gets nullif, but a||:b||'x'||2 does not, because 'x' is never empty. Unary minus, a call, a CASE
// or a parenthesized term stays whole inside ifnull. In a-b||'c' only b is taken as the operand. A
// literal '' first becomes NULL and then ifnull(NULL,'').
TEST(DialectTranslator, ConcatenationTakesNullForEmptyText) {
    const RewriteCase cases[] = {
        {"select instr('A,B,' ,code_061||',') from t",
         "select instr('A,B,' ,ifnull(code_061,'')||',') from t"},
        // A chain that may come out empty is NULL then, as on Oracle.
        {"select a||b from t", "select nullif(ifnull(a,'')||ifnull(b,''),'') from t"},
        {"select a || :b || 'x' || 2 from t",
         "select ifnull(a,'') || ifnull(:B,'') || 'x' || 2 from t"},
        {"select -x||'a', 'b'||-x from t", "select ifnull(-x,'')||'a', 'b'||ifnull(-x,'') from t"},
        {"select a-b||'c' from t", "select a-ifnull(b,'')||'c' from t"},
        {"select rtrim(po. LABG_061)||po.x from t",
         "select nullif(ifnull(rtrim(po. LABG_061),'')||ifnull(po.x,''),'') from t"},
        {"select (a)||case when b is null then 'x' end||sysdate from t",
         "select nullif(ifnull((a),'')||ifnull(case when b is null then 'x' end,'')||"
         "ifnull(ora_sysdate(),''),'') from t"},
        {"select f(a||b) from t", "select f(nullif(ifnull(a,'')||ifnull(b,''),'')) from t"},
        {"select 'It''s '||name||'' from t",
         "select 'It''s '||ifnull(name,'')||ifnull(NULL,'') from t"},
        {"select x from t where a||b = c||'1'",
         "select x from t where nullif(ifnull(a,'')||ifnull(b,''),'') = ifnull(c,'')||'1'"},
    };
    expectRewrites(cases);
}

// dual is dropped only when it is the only table of its FROM, alias and sys. prefix included; next
// to another table it stays. FOR UPDATE with any tail and a trailing semicolon are cut, MINUS
// becomes EXCEPT, and TRUNCATE TABLE becomes DELETE FROM. The last two cases pass through
// unchanged apart from the bind and semicolon, extra spaces and a word stuck to a parenthesis
// included.
TEST(DialectTranslator, RewritesClausesThatSqliteLacks) {
    const RewriteCase cases[] = {
        {"select 1 from dual", "select 1"},
        {"SELECT sysdate FROM DUAL;", "SELECT ora_sysdate()"},
        {"select 1 from dual where exists (select 1 from sys.dual d)",
         "select 1 where exists (select 1)"},
        {"select 1 x from dual, t", "select 1 x from dual, t"},
        {"select * from t where x=1 for update", "select * from t where x=1"},
        {"select * from t where x=1 FOR UPDATE OF x NOWAIT", "select * from t where x=1"},
        {"select a from t minus select a from u", "select a from t except select a from u"},
        {"truncate table vork.ka000hed", "DELETE FROM vork.ka000hed"},
        {"SELECT max(x)zadnja, count(*) obstaja FROM vork.t grp WHERE grp.rowid = :r;",
         "SELECT max(x)zadnja, count(*) obstaja FROM vork.t grp WHERE grp.rowid = :R"},
        {"Select  A.B  From  \"Vork\".\"T\" A\n", "Select  A.B  From  \"Vork\".\"T\" A\n"},
    };
    expectRewrites(cases);
}

// Each table marked with (+) becomes a LEFT JOIN. Its ON takes all its (+) conditions, joined by
// AND with the mark removed, and those conditions leave WHERE. In the reordering case, c is outer
// to b and b to a. So the inner tables a and d come first in written order, then b, then c. The
// inner condition d.k = a.k stays in WHERE. A subquery is rewritten on its own, and a UNION ends
// the WHERE of its branch.
TEST(DialectTranslator, RewritesOuterJoinsIntoLeftJoins) {
    const RewriteCase cases[] = {
        {"select pal.*,odd.code_031 from vork.ka116pal pal,vork.kr031org odd where instr('A,B,' "
         ",code_116||',')>0 and odd.sifra031(+)=pal.sifra031",
         "select pal.*,odd.code_031 from vork.ka116pal pal LEFT JOIN vork.kr031org odd ON "
         "odd.sifra031=pal.sifra031 where instr('A,B,' ,ifnull(code_116,'')||',')>0"},
        {"select pov.*,sto.code_011 from vork.po116nhc pov,vork.ka011nhc sto where "
         "sifra116=:PALETA and sto.sifra011(+)=pov.sifra011",
         "select pov.*,sto.code_011 from vork.po116nhc pov LEFT JOIN vork.ka011nhc sto ON "
         "sto.sifra011=pov.sifra011 where sifra116=:PALETA"},
        {"select sto.*,art.code_010,dav.code_170 from vork.ka011nhc sto,vork.ka010res "
         "art,vork.pr170dk0 dav where sifra011 in (select sifra011 from vork.po116nhc where "
         "sifra116=:PALETA group by sifra011) and art.sifra010(+)=sto.sifra010 and "
         "dav.sifra170(+)=sto.sifra170",
         "select sto.*,art.code_010,dav.code_170 from vork.ka011nhc sto LEFT JOIN vork.ka010res "
         "art ON art.sifra010=sto.sifra010 LEFT JOIN vork.pr170dk0 dav ON "
         "dav.sifra170=sto.sifra170 where sifra011 in (select sifra011 from vork.po116nhc where "
         "sifra116=:PALETA group by sifra011)"},
        // All (+) conditions of a table join it, a constant side too; the mark may be on
        // either side and the WHERE goes when nothing is left of it.
        {"select * from a, b where a.x = b.x (+) and b.y(+) >= 5 order by 1",
         "select * from a LEFT JOIN b ON a.x = b.x AND b.y >= 5 order by 1"},
        // Inner tables first, in their order; an outer table joined to another outer table
        // comes after it.
        {"select * from c, b, a, d where c.id(+) = b.c_id and d.k = a.k and b.id(+) = a.b_id",
         "select * from a, d LEFT JOIN b ON b.id = a.b_id LEFT JOIN c ON c.id = b.c_id where d.k = "
         "a.k"},
        // Tables without alias; the AND of a BETWEEN belongs to it.
        {"SELECT * FROM vork.a, vork.b WHERE vork.a.d BETWEEN 1 AND 2 AND b.x(+) = a.x",
         "SELECT * FROM vork.a LEFT JOIN vork.b ON b.x = a.x WHERE vork.a.d BETWEEN 1 AND 2"},
        {"select * from t where exists (select 1 from a, b where b.x(+)=a.x and a.t=t.id)",
         "select * from t where exists (select 1 from a LEFT JOIN b ON b.x=a.x where a.t=t.id)"},
        {"select a.k from a, b where b.x(+) = a.x union select k from c",
         "select a.k from a LEFT JOIN b ON b.x = a.x union select k from c"},
    };
    expectRewrites(cases);
}

// Refused: (+) under OR or IN, on both sides of one condition (ORA-01468), inside a function or
// parentheses, or on an unqualified column. Also refused are (+) in a select list or an UPDATE,
// and a FROM with a subquery or an ANSI join. When both tables carry (+), ORA-01416 is raised. A
// qualifier naming no alias or table of the FROM gives ORA-00904, and a table that has an alias is
// not found by its bare name.
TEST(DialectTranslator, RefusesOuterJoinsItCannotRewriteFaithfully) {
    const std::pair<const char*, const char*> cases[] = {
        {"select * from a, b where b.x(+)=a.x or a.y=1",
         "ORA-01719: outer join operator (+) not allowed in operand of OR or IN"},
        {"select * from a, b where b.x(+) in (1, 2) and b.y(+) = a.y",
         "ORA-01719: outer join operator (+) not allowed in operand of OR or IN"},
        {"select * from a, b, c where b.x(+) = c.y(+)", "ORA-01468"},
        {"select * from a, (select * from b) b where b.x(+) = a.x", "ORA-01719"},
        {"select * from a join b on 1=1, c where c.x(+) = a.x", "ORA-01719"},
        {"select * from a, b where x(+) = a.x", "ORA-01719"},
        {"select * from a, b where a.x(+) = b.x and b.y(+) = a.y", "ORA-01416"},
        {"select * from a, b where a.x(+) = 1 and b.x(+) = 2", "ORA-01416"},
        {"select * from a, b where nvl(b.x(+), 0) = a.x", "ORA-01719"},
        {"select * from a, b where (b.x(+) = a.x)", "ORA-01719"},
        {"select b.x(+) from a, b", "ORA-01719"},
        {"update a set y = 1 where a.x(+) = 1", "ORA-01719"},
        {"select * from a, b where q.x(+) = a.x", "ORA-00904: \"Q\".\"X\": invalid identifier"},
        {"select * from a x, b y where b.x(+) = x.x", "ORA-00904"},
    };
    for (const auto& [sql, message] : cases) {
        expectRefused(sql, message);
    }
}

// The kind follows the first keyword after leading blanks and comments, and a WITH or an opening
// parenthesis gives Query. ALTER and CREATE are split by their second word into trigger, session,
// user and sequence kinds, other objects giving Ddl. TRUNCATE is Ddl although its text becomes a
// DELETE.
TEST(DialectTranslator, TellsTheKindOfStatement) {
    const std::pair<const char*, StatementKind> cases[] = {
        {"select 1 from dual", StatementKind::Query},
        {"  WITH q AS (select 1 x from dual) select x from q", StatementKind::Query},
        {"(select 1 from dual) union (select 2 from dual)", StatementKind::Query},
        {"Insert into t values (1)", StatementKind::Dml},
        {"update t set a=1", StatementKind::Dml},
        {"-- remove\ndelete from t", StatementKind::Dml},
        {"create table t (a number)", StatementKind::Ddl},
        {"create index i on t (a)", StatementKind::Ddl},
        {"drop view v", StatementKind::Ddl},
        {"alter table t add b number", StatementKind::Ddl},
        {"truncate table t", StatementKind::Ddl},
        {"commit", StatementKind::Commit},
        {"COMMIT WORK;", StatementKind::Commit},
        {"rollback", StatementKind::Rollback},
        {"begin null; end;", StatementKind::Block},
        {"alter trigger t enable", StatementKind::AlterTrigger},
        {"alter session set nls_numeric_characters = '.,'", StatementKind::AlterSession},
        {"create user u identified by p", StatementKind::CreateUser},
        {"create sequence s", StatementKind::CreateSequence},
    };
    for (const auto& [sql, kind] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(translated(sql).kind, kind);
    }
}

// Only nls_numeric_characters is taken, and only with '.' as decimal character; several settings
// in one statement pass when each does. A ',.' value, any other parameter, an empty SET and other
// ALTER SESSION forms throw DatabaseError.
TEST(DialectTranslator, TakesOnlyTheSessionSettingsTheEngineWorksBy) {
    EXPECT_NO_THROW(translated("ALTER SESSION SET NLS_NUMERIC_CHARACTERS='.,' "
                               "nls_numeric_characters = '. '"));
    for (const char* refused : {"alter session set nls_numeric_characters = ',.'",
                                "alter session set nls_date_format = 'DD.MM.YYYY'",
                                "alter session set", "alter session enable parallel dml"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(translated(refused), DatabaseError);
    }
}

// Names are upper-cased and listed once, in order of first appearance, whatever their case or the
// blanks after the colon, binds in subqueries included. Strings, quoted names and comments are not
// scanned. The RETURNING INTO target is left out of the list and reported as returningVariable.
TEST(DialectTranslator, CollectsBindNamesInCapitalsOnce) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"select * from t where a=:paleta and b = :Paleta or c = :b1", {"PALETA", "B1"}},
        {"select ':x', \":y\" /* :z */ from t -- :w", {}},
        {"select f(:a, (select :b from dual)) from t where x = :c", {"A", "B", "C"}},
        {"insert into t values (:id, :NAME) returning xml into :lob", {"ID", "NAME"}},
        {"insert into t values (:a,: sifra031, :\n a)", {"A", "SIFRA031"}},
    };
    for (const auto& [sql, names] : cases) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(translated(sql).bindNames, names);
    }
}

// RETURNING col INTO :var becomes RETURNING col, rowid. Column, variable (without colon) and table
// path (without alias) come back upper-cased. A RETURNING without INTO stays as written, and the
// three fields are empty.
TEST(DialectTranslator, ReturningIntoNamesColumnVariableAndTable) {
    struct Case {
        const char* oracle;
        const char* sqlite;
        const char* column;
        const char* variable;
        const char* table;
    };
    const Case cases[] = {
        {"insert into vork.i_xml_x03 (id, xml) values (:id, empty_clob()) returning xml into :lob",
         "insert into vork.i_xml_x03 (id, xml) values (:ID, '') returning xml, rowid", "XML", "LOB",
         "VORK.I_XML_X03"},
        {"UPDATE vork.T x SET c = empty_clob() WHERE id = :Id RETURNING c INTO :Lob;",
         "UPDATE vork.T x SET c = '' WHERE id = :ID RETURNING c, rowid", "C", "LOB", "VORK.T"},
        {"insert into t (a) values (1) returning a", "insert into t (a) values (1) returning a", "",
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oracle);
        const TranslatedStatement statement = translated(c.oracle);
        EXPECT_EQ(statement.sql, c.sqlite);
        EXPECT_EQ(statement.returningColumn, c.column);
        EXPECT_EQ(statement.returningVariable, c.variable);
        EXPECT_EQ(statement.returningTable, c.table);
    }
}

// An empty or comment-only text is ORA-00900. RETURNING takes one column and one variable, and
// COMMIT or ROLLBACK followed by other words than WORK gives ORA-00933.
TEST(DialectTranslator, RefusesTextsItCannotTranslate) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "ORA-00900"},
        {" -- nothing\n", "ORA-00900"},
        {"select 'abc", "ORA-01756: quoted string not properly terminated"},
        {"select (1 from dual", "ORA-00907: missing right parenthesis"},
        {"select 1) from dual", "ORA-00933"},
        {"select 'a' || from t", "ORA-00936: missing expression"},
        {"select 'a' || not x from t", "ORA-00936: missing expression"},
        {"insert into t values (1) returning a, b into :x, :y", "ORA-00933"},
        {"insert into t values (1) returning a into :x, :y", "ORA-00933"},
        {"commit write nowait", "ORA-00933"},
        {"rollback to savepoint a", "ORA-00933"},
    };
    for (const auto& [sql, message] : cases) {
        expectRefused(sql, message);
    }
}

}  // namespace
}  // namespace zut::db::embedded
