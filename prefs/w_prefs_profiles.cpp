#include "prefs/w_prefs.h"

#include "app/ProfileName.h"
#include "platform/EditField.h"
#include "platform/MsgBox.h"
#include "platform/PopupMenu.h"

// The chosen profile's tablecloths, with the choice shown on the table at once.
void w_prefs::ppm_profile_Change()
{
    populatePPMBackdrops(ppm_profile->text());
    showBackdrop(ppm_background->listIndex());
}

// A name that can be no profile's is ignored, like a name already listed, and so is one
// whose files the file system refuses or takes for a listed profile's; one whose files
// are found under another spelling joins under theirs (ProfileName::admitted). The test
// is the one that chooses the current profile's row on opening. Nothing is written until
// Save.
void w_prefs::bb_newProfile_Action()
{
    QStringList rows;
    for (int i = 0; i < ppm_profile->rowCount(); ++i)
        rows.append(ppm_profile->rowText(i));
    const QString name = ProfileName::admitted(ProfileName::kept(ef_profile->text()), rows);
    if (name.isEmpty())
        return;
    ppm_profile->addRow(name);
    ppm_profile->setListIndex(ppm_profile->rowCount() - 1);
}

// Only the name leaves the list: the profile's files stay, and the same name added
// again finds them.
void w_prefs::bb_deleteProfile_Action()
{
    if (ppm_profile->listIndex() < 0)
        return;
    const QString question = "Are you sure you wish to delete " + ppm_profile->text() + "'s profile?";
    if (!MsgBox::question(question, QString(), MsgBox::Icon::Caution))
        return;
    ppm_profile->removeRow(ppm_profile->listIndex());
    if (ppm_profile->rowCount() == 0)
        ppm_profile->addRow("Player");
    ppm_profile->setListIndex(ppm_profile->rowCount() - 1);
}
