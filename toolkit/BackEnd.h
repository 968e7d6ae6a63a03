#pragma once

// For the back ends only: what the shared toolkit code offers them. Code above the layer never
// includes this.

namespace quillmark::toolkit {

class TApplication;

// Each back end's TApplication constructor registers the object and its destructor passes nullptr.
// std::logic_error if a second application object is created.
void RegisterApplication(TApplication* application);

} // namespace quillmark::toolkit
