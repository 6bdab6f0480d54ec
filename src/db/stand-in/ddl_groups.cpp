// Groups and activities: groups KA061GRP with their activities KA060AK0 (links PO061GRP) and
// departments (PO061SPG), the medical codes of a group (PO065HC0) with the code definitions
// KA055HC0, the links between codes PO055SHC (parent SIFNA055, member SIFRA055), a code's
// laboratory settings KA055LAB (one row per code) and the services of activities KA062NHC and
// of codes KA062NHH. The laboratory values the import binds as decimals are NUMBER(p,s).
#include "db/stand-in/stand_in_ddl.h"

namespace zut::db::standin {

// Returns the DDL of the groups family, written for schema vork. installSchemas puts the
// installation's VORK user in place of "vork." before running it. For example, with user VORK2,
// "create index vork.ka061grp_code on ka061grp" becomes "create index VORK2.ka061grp_code on
// ka061grp", and the bare ka061grp is resolved by the logon of that user. KA055LAB is keyed by
// SIFRA055 alone, so a second laboratory row for the same code fails. The same column KOL1_062 is
// NUMBER(6) in KA062NHC and NUMBER(8,2) in KA062NHH.
std::vector<std::string> groupTables() {
    // The caller runs the statements one by one in list order, so every table precedes the indexes
    // that refer to it. A composite index serves lookups on its leading columns: po055shc_ends
    // leads with the member SIFRA055, so walking the members under a parent SIFNA055 needs
    // po055shc_parent of its own. The other link indexes lead with the column the import looks up
    // first.
    return {
        "create table vork.ka061grp ("
        " sifra061 number(10) not null primary key,"
        " code_061 varchar2(10),"
        " desc_061 varchar2(60) not null,"
        " level231 varchar2(10),"
        " empty061 char(1),"
        " type_061 char(1),"
        " stat_061 char(1),"
        " sifra038 number(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka060ak0 ("
        " sifra060 number(10) not null primary key,"
        " code_060 varchar2(10) not null,"
        " tip__060 char(1),"
        " sifr1061 number(10),"
        " opis_060 varchar2(100) not null,"
        " tipiz060 char(1),"
        " dod__060 varchar2(10),"
        " izvid060 varchar2(10),"
        " traj_060 number(6),"
        " soct_060 varchar2(10),"
        " case_060 varchar2(10),"
        " ssif_ne4 varchar2(10),"
        " prev_060 varchar2(30),"
        " sifra031 number(10),"
        " exstc060 varchar2(10),"
        " stat_060 char(1),"
        " tr_tp060 number(6),"
        " tr_pa060 number(6),"
        " trtpr060 number(6),"
        " trtex060 number(6),"
        " trtad060 number(6),"
        " tez__060 number(6),"
        " tter_060 varchar2(10),"
        " info_060 varchar2(250),"
        " sifr2060 number(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po061grp ("
        " idpo_061 number(10) not null primary key,"
        " sifra061 number(10) not null,"
        " sifra060 number(10) not null,"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po061spg ("
        " idpo_061 number(10) not null primary key,"
        " sifra061 number(10) not null,"
        " sifra031 number(10) not null,"
        " ordr_061 number(4),"
        " perf_061 char(1),"
        " labg_061 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka055hc0 ("
        " sifra055 number(10) not null primary key,"
        " code_055 varchar2(10) not null,"
        " konc_055 char(1),"
        " stru_055 varchar2(30),"
        " sifra000 varchar2(10),"
        " type_055 char(1),"
        " valid055 varchar2(30),"
        " desc_055 varchar2(100) not null,"
        " stat_055 char(1),"
        " info_055 varchar2(250),"
        " crit_055 varchar2(250),"
        " cotx_055 varchar2(30),"
        " cotxd055 varchar2(60),"
        " cotxl055 number(6),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po065hc0 ("
        " idpo_065 number(10) not null primary key,"
        " sifra061 number(10) not null,"
        " sifra055 number(10) not null,"
        " ordin065 number(4),"
        " card_065 number(4),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.po055shc ("
        " idpo_055 number(10) not null primary key,"
        " sifna055 number(10) not null,"
        " sifra055 number(10) not null,"
        " ordin055 number(4),"
        " card_055 number(4),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka062nhc ("
        " sifra062 number(10) not null primary key,"
        " sifra060 number(10) not null,"
        " sifra011 number(10) not null,"
        " kol1_062 number(6),"
        " stat_062 char(1),"
        " obv__110 varchar2(10),"
        " day__231 number(4),"
        " type_231 char(1),"
        " types231 varchar2(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka055lab ("
        " sifra055 number(10) not null primary key,"
        " izvid055 varchar2(10),"
        " ssif_gp1 varchar2(10),"
        " ref__055 varchar2(60),"
        " refmi055 number(12,4),"
        " refma055 number(12,4),"
        " vrmin055 number(12,4),"
        " vrmax055 number(12,4),"
        " vred_055 varchar2(60),"
        " tol__055 number(12,4),"
        " opoz_055 number(12,4),"
        " prev_055 varchar2(30),"
        " stizp055 varchar2(10),"
        " stdec055 number(2),"
        " resul055 varchar2(60),"
        " sifra031 number(10),"
        " sifra number(8,2),"
        " instr number(8,2),"
        " instru number(8,2),"
        " lab number(8,2),"
        " ulab number(8,2),"
        " tip_izpis number(8,2),"
        " sk_izpis number(8,2),"
        " rsifra varchar2(20),"
        " pike number(8,2),"
        " red number(8,2),"
        " vklop number(8,2),"
        " rmimo055 number(12,4),"
        " rmamo055 number(12,4),"
        " rmize055 number(12,4),"
        " rmaze055 number(12,4),"
        " sifra069 number(10),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        "create table vork.ka062nhh ("
        " sifra062 number(10) not null primary key,"
        " sifra055 number(10) not null,"
        " sifra011 number(10) not null,"
        " kol1_062 number(8,2),"
        " stat_062 char(1),"
        " datumipl date,"
        " user_ipl varchar2(10))",

        // The groups' import finds every row by its code, or a link by the ids of its two ends,
        // and the export walks the links under a code: indexes spare a search of the whole
        // table for every row of a file.
        "create index vork.ka061grp_code on ka061grp (code_061)",
        "create index vork.ka060ak0_code on ka060ak0 (code_060)",
        "create index vork.ka055hc0_code on ka055hc0 (code_055)",
        "create index vork.po061grp_ends on po061grp (sifra061, sifra060)",
        "create index vork.po061spg_ends on po061spg (sifra061, sifra031)",
        "create index vork.po065hc0_ends on po065hc0 (sifra061, sifra055)",
        "create index vork.po055shc_ends on po055shc (sifra055, sifna055)",
        "create index vork.po055shc_parent on po055shc (sifna055)",
        "create index vork.ka062nhc_ends on ka062nhc (sifra060, sifra011)",
        "create index vork.ka062nhh_ends on ka062nhh (sifra055, sifra011)",
    };
}

}  // namespace zut::db::standin
