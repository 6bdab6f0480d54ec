// Groups 023: a group KA023GRP with its medical codes PO011HC0 and its services PO023GRP.
// These tables record their creation (DATUMCRE, USER_CRE) apart from the last change.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> group023Tables() {
    return {
        "create table vork.ka023grp ("
        " sifra023 number(10) not null primary key,"
        " code_023 varchar2(10),"
        " desc_023 varchar2(60) not null,"
        " type_023 char(1),"
        " stat_023 char(1),"
        " datumcre date,"
        " user_cre varchar2(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po011hc0 ("
        " idpo_011 number(10) not null primary key,"
        " sifra023 number(10) not null,"
        " sifra055 number(10) not null,"
        " ordin011 number(4),"
        " card_011 number(4),"
        " inf__011 varchar2(60),"
        " stat_011 char(1),"
        " datumcre date,"
        " user_cre varchar2(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po023grp ("
        " idpo_023 number(10) not null primary key,"
        " sifra023 number(10) not null,"
        " sifra011 number(10) not null,"
        " stat_023 char(1),"
        " datumcre date,"
        " user_cre varchar2(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",
    };
}

}  // namespace zut::db::standin
