// The groups' init file xg_grupe.str of the working directory and the page's memo: the menu item
// and "Naloži inicializacijo" load it (the button says when there is none, the menu item keeps
// the memo), "Shrani inicializacijo" writes it in Windows-1250 and refuses what that cannot hold.
#include <gtest/gtest.h>

#include "app/recording_port.h"
#include "app/zut_app.h"
#include "db/alias_file.h"
#include "db/stand-in/stand_in.h"
#include "families/groups/groups.h"
#include "support/temp_dir.h"
#include "text/cp1250.h"

namespace zut::families {
namespace {

using Lines = std::vector<std::string>;

class GroupsInitFile : public ::testing::Test {
  protected:
    GroupsInitFile() { app_.state().currSaveDir = dir_.path().string() + "/"; }

    Lines& memo() { return app_.pages().tabPrGrupe.meGrupInit; }

    testing::TempDir dir_;
    const std::string file_ = dir_.file("xg_grupe.str");
    app::RecordingPort port_;
    app::ZutApp app_{db::standin::standInBackend(db::AliasFile{}), port_, dir_.file("MONITOR.INI")};
};

TEST_F(GroupsInitFile, WithoutAFileTheMenuKeepsTheMemoAndTheButtonSaysSo) {
    memo() = {"INT,", "###"};
    menuPripravaGrupe(app_);
    EXPECT_EQ(memo(), (Lines{"INT,", "###"}));
    EXPECT_EQ(port_.pages, std::vector<app::Page>{app::Page::tabPrGrupe});
    EXPECT_TRUE(port_.messages.empty());
    EXPECT_FALSE(naloziGrupeInit(app_));
    btNaloziGrupeInitClick(app_);
    EXPECT_EQ(port_.messages, Lines{"Datoteka " + file_ + " ne obstaja"});
    EXPECT_EQ(memo(), (Lines{"INT,", "###"}));
}

TEST_F(GroupsInitFile, WhatIsSavedIsLoadedAgainByTheMenuAndTheButton) {
    memo() = {"INT,KIR,", "###", "ŠIV STORITVE", "A100"};
    shraniGrupeInit(app_);
    EXPECT_EQ(testing::readBytes(file_),
              text::toCp1250("INT,KIR,\r\n###\r\nŠIV STORITVE\r\nA100\r\n").bytes);
    memo().clear();
    menuPripravaGrupe(app_);
    EXPECT_EQ(memo(), (Lines{"INT,KIR,", "###", "ŠIV STORITVE", "A100"}));

    testing::writeBytes(file_, "URG,\r\n###\r\n");
    btNaloziGrupeInitClick(app_);
    EXPECT_EQ(memo(), (Lines{"URG,", "###"}));
    EXPECT_TRUE(port_.messages.empty());
}

TEST_F(GroupsInitFile, ACodeWindows1250CannotHoldIsNotSaved) {
    testing::writeBytes(file_, "URG,\r\n");
    memo() = {"INT,", "GRUPA→2"};
    try {
        shraniGrupeInit(app_);
        ADD_FAILURE() << "saved";
    } catch (const ZutError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Usage);
    }
    EXPECT_EQ(testing::readBytes(file_), "URG,\r\n");
}

}  // namespace
}  // namespace zut::families
