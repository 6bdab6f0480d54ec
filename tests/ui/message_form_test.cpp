// The confirmation dialog's default button: "Da", or "Ne" where a wrong "Da" could do harm.
#include <gtest/gtest.h>

#include <QPushButton>

#include "ui/message_form.h"

namespace zut::ui {
namespace {

TEST(MessageForm, EnterPressesNoWhereAWrongYesCouldDoHarm) {
    const TMessageForm usual(nullptr, "Konec osveževanja.       PREGLED?",
                             app::DialogType::Information);
    EXPECT_TRUE(usual.yesButton()->isDefault());
    EXPECT_FALSE(usual.noButton()->isDefault());
    const TMessageForm careful(nullptr, "Paket P2 (VORK.A) je bil že uvožen.\r\nNadaljujem?",
                               app::DialogType::Warning, app::kNe);
    EXPECT_FALSE(careful.yesButton()->isDefault());
    EXPECT_TRUE(careful.noButton()->isDefault());
}

}  // namespace
}  // namespace zut::ui
