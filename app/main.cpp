#include "app/generator_app.h"
#include "platform/large_blocks.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
    // Before Qt or the run open anything: a closed standard descriptor would otherwise be
    // taken by a file, and Qt's warnings written into it.
    quillet::platform::OccupyClosedStandardDescriptors();
    // The preview lists a folder as the run does.
    quillet::platform::TakeLargeBlocksInHugePages();
    quillet::CGeneratorApp app;
    return quillet::AfxWinMain(argc, argv);
}
