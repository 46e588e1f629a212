# Empty compiler generated dependencies file for gamefiles_tests.
# This may be replaced when dependencies are built.
