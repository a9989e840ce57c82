/*
 * Gives access to the one AssetFolders record kept by the current runtime.
 */
#include "content/AssetFolders.h"

#include "engine/core/Runtime.h"

namespace gillwick::content {

AssetFolders& AssetFolders::Current() {
    return engine::Runtime::Current().Service<AssetFolders>();
}

}  // namespace gillwick::content
