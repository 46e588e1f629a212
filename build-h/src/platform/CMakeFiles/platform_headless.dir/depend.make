# Empty dependencies file for platform_headless.
# This may be replaced when dependencies are built.
