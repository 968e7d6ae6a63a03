# The catalogue files the command line ships, relative to resources/: the columns it loads by
# default and the overlays it loads only when asked for. The web page reads the same list.
set(QUILLMARK_SHIPPED_CATALOGUES catalogues/system-tables.toml)
set(QUILLMARK_SHIPPED_OVERLAYS overlays/15.0.toml)
