// Pallets and services, with the tables they refer to: departments KR031ORG (also the groups'),
// articles KA010RES and tax rates PR170DK0. A pallet KA116PAL belongs to a department, its
// services are links PO116NHC to the services KA011NHC, and a service names an article and a
// tax rate. Every one of them travels by its code.
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

std::vector<std::string> palletTables() {
    return {
        "create table vork.kr031org ("
        " sifra031 number(10) not null primary key,"
        " code_031 varchar2(10) not null,"
        " desc_031 varchar2(60) not null,"
        " stat_031 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka010res ("
        " sifra010 number(10) not null primary key,"
        " code_010 varchar2(15) not null,"
        " desc_010 varchar2(60) not null,"
        " stat_010 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.pr170dk0 ("
        " sifra170 number(10) not null primary key,"
        " code_170 varchar2(10) not null,"
        " desc_170 varchar2(60),"
        " rate_170 number(5,2),"
        " stat_170 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka011nhc ("
        " sifra011 number(10) not null primary key,"
        " code_011 varchar2(15) not null,"
        " type_011 char(1),"
        " opis_011 varchar2(100) not null,"
        " ssif_k05 varchar2(10),"
        " kol__011 number(8),"
        " ssif_p23 varchar2(10),"
        " sifra081 number(10),"
        " ssif_p11 varchar2(10),"
        " ssif_z07 varchar2(10),"
        " sifra170 number(10),"
        " ssif_z17 varchar2(10),"
        " coef_011 number(10,4),"
        " sifra013 number(10),"
        " konto011 varchar2(20),"
        " datod011 date,"
        " datdo011 date,"
        " ssif_z68 varchar2(10),"
        " ssif_z67 varchar2(10),"
        " dodop011 varchar2(10),"
        " dejob011 varchar2(10),"
        " sifra010 number(10),"
        " stat_011 char(1),"
        " decl_011 varchar2(60),"
        " ssif_p20 varchar2(10),"
        " info_011 varchar2(250),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        // Services are found by their code wherever a transfer brings a reference to one.
        "create index vork.ka011nhc_code on ka011nhc (code_011)",

        "create table vork.ka116pal ("
        " sifra116 number(10) not null primary key,"
        " code_116 varchar2(10) not null,"
        " desc_116 varchar2(60) not null,"
        " serv_116 char(1),"
        " stat_116 char(1),"
        " sifra031 number(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po116nhc ("
        " idpo_116 number(10) not null primary key,"
        " sifra116 number(10) not null,"
        " sifra011 number(10) not null,"
        " datumipl date,"
        " user_ipl varchar2(10))",

        // A pallet is found by its code and a link by its pallet and service on every row of a
        // refresh, so that a refresh takes time in proportion to its rows, not their square.
        "create index vork.ka116pal_code on ka116pal (code_116)",
        "create index vork.po116nhc_pair on po116nhc (sifra116, sifra011)",
    };
}

}  // namespace zut::db::standin
