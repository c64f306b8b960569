/*
 * Builds the fixed-size Add Search Type dialog from twip places and passes the typed text to the
 * mood window. Add calls Add_Search_Type and accepts on success, or puts the focus back in the
 * text box on refusal; with the mood window gone it rejects.
 */
#include "moods/FrmAddSearchType.h"

#include "common/modCodingPlatform.h"
#include "moods/FrmVibrasort.h"
#include "runtime/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

FrmAddSearchType::FrmAddSearchType(FrmVibrasort* moodWindow) : QDialog(moodWindow), moodWindow_(moodWindow)
{
    setObjectName(QStringLiteral("FrmAddSearchType"));
    setWindowTitle(QStringLiteral("Add Search Type - Vibrasort"));
    setFixedSize(rt::twipsSize(5400, 2400));

    auto* explanation = new QLabel(QStringLiteral("The search types already in the list are the types that are used "
                                                  "for all MP3 files, if we have missed one, please enter it below "
                                                  "and click Add."),
                                   this);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setGeometry(rt::twipsRect(120, 120, 5160, 600));
    auto* prompt = new QLabel(QStringLiteral("Enter New Search Type:"), this);
    prompt->setGeometry(rt::twipsRect(120, 780, 5160, 255));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(rt::twipsRect(120, 1050, 5160, 315));
    modCodingPlatform::Select_All_Text_On_Focus(*Text1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(rt::twipsRect(120, 1500, 5160, 30));

    Command3 = new QPushButton(QStringLiteral("< &Back"), this);
    Command3->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Add"), this);
    // As the default button, Add is pressed by Enter in the text box.
    Command2->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command3->setGeometry(rt::twipsRect(1560, 1740, 1155, 375));
    Command2->setGeometry(rt::twipsRect(2775, 1740, 1155, 375));
    Command1->setGeometry(rt::twipsRect(4080, 1740, 1155, 375));
    connect(Command2, &QPushButton::clicked, this, &FrmAddSearchType::Command2Click);
    // Close and Esc unload the dialog.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmAddSearchType::Command2Click()
{
    // The QPointer reads null once the mood window is destroyed, so the dialog closes instead of
    // calling into it.
    if (!moodWindow_) {
        reject();
        return;
    }
    if (moodWindow_->Add_Search_Type(Text1->text()))
        accept();
    else
        Text1->setFocus();
}
