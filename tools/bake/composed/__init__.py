def pictures(project):
    return []
