// The program's compiled-in resources (pictures, icon) live in a static
// library; nothing links their object in unless someone asks for them.
#ifndef VEXLORM_UI_QT_RESOURCES_H_
#define VEXLORM_UI_QT_RESOURCES_H_

namespace vexlorm {

// Registers the ":/vexlorm" resources; safe to call any number of times.
void EnsureResources();

}  // namespace vexlorm

#endif  // VEXLORM_UI_QT_RESOURCES_H_
