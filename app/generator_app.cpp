/*
 * Registers the module's resources on construction, then runs the generator dialog modally as the
 * main window.
 */
#include "app/generator_app.h"

#include "platform/dialog/module_resources.h"
#include "res/resource.h"
#include "ui/generator_dlg.h"

namespace quillet {

CGeneratorApp::CGeneratorApp() {
    SetModuleResources(&res::Resources());
}

bool CGeneratorApp::InitInstance() {
    CGeneratorDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog is destroyed on return, so no pointer to it remains.
    m_pMainWnd = nullptr;
    return false;
}

}  // namespace quillet
