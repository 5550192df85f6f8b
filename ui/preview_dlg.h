#pragma once

#include "gui/dialog.h"
#include "res/resource.h"
#include "ui/preview.h"

namespace quillet {

// The Preview dialog, from the main dialog's system menu: shows a Preview made before it
// opened. Nothing in it changes the main dialog; "Close", Enter and Escape end it.
class CPreviewDlg : public CDialog {
public:
    static constexpr int IDD = IDD_PREVIEW_DIALOG;

    explicit CPreviewDlg(const Preview& preview);

protected:
    bool OnInitDialog() override;

private:
    const Preview& m_preview;
};

}  // namespace quillet
