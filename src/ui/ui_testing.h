// Shared by the user interface's tests: a fixture that starts the program's windows
// on the headless backend in a scratch working folder, and small readers.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "conversion/kinloom.h"
#include "platform/headless.h"
#include "platform/model.h"
#include "testsupport/testsupport.h"
#include "ui/ui.h"

class UiTest : public ::testing::Test {
  protected:
    testsupport::ScratchDir dir;
    HWND hDlg = nullptr;

    void SetUp() override {
        headless::Reset();
        ResetKinloomState();
        ResetUiState();
    }
    void TearDown() override {
        headless::Reset();
        ResetUiState();
        ResetKinloomState();
    }
    // Start-up up to the shown main dialog, as WINMAIN does before its loop.
    void Start() {
        ASSERT_TRUE(InitKinloom(KinloomInstance(), nullptr, "", SW_SHOWNORMAL));
        hDlg = hQryDlgBox;
        ASSERT_TRUE(IsWindow(hDlg));
    }
    // The user clicks a control of the main dialog and the program handles it.
    void Press(int id) {
        ASSERT_TRUE(headless::Click(hDlg, id)) << "control " << id;
        headless::Pump();
    }
    // The value of KEY in kinloom.cfg, or "<none>".
    static std::string Saved(const std::string &key) {
        for (const std::string &line : testsupport::ReadLines("kinloom.cfg"))
            if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        return "<none>";
    }
    static std::string LastBoxText() {
        return headless::Boxes().empty() ? "<no box>" : headless::Boxes().back().text;
    }
};

// A small family that converts without errors, and settings with real addresses.
inline void WriteSmallWorkingFolder() {
    testsupport::WriteFile("small.ged", "0 HEAD\n1 CHAR ANSI\n"
                                        "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n"
                                        "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 FAMS @F1@\n"
                                        "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMC @F1@\n"
                                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                                        "0 TRLR\n");
    testsupport::WriteFile("kinloom.cfg", "HOME=https://smith.example/\r\n"
                                          "EMAIL=john@smith.example\r\n"
                                          "GEDFILE=small.ged\r\n");
}
