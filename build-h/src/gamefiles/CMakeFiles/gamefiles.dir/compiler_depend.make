# Empty compiler generated dependencies file for gamefiles.
# This may be replaced when dependencies are built.
