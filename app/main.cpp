#include "app/generator_app.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
    // Before Qt or the run open anything: a closed standard descriptor would otherwise be
    // taken by a file, and Qt's warnings written into it.
    quillet::platform::OccupyClosedStandardDescriptors();
    quillet::CGeneratorApp app;
    return quillet::AfxWinMain(argc, argv);
}
