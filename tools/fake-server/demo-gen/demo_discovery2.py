"""Demo cases of the job detail: a job without similar jobs, a strip with an express job and a logo
that fails to load, a job signed up beyond its head count, a job without a QQ number and a job whose
detail the server refuses (the failure overlay). Called by make_demo.py after its build()."""


def apply(demo):
    files, variant = demo.files, demo.variant

    def data(path, **conds):
        return files[variant(path, **conds)]["data"]

    # 1021: no similar jobs, so the detail shows two sections.
    demo.put(variant("job/similar", jobId=1021), [])
    # 1003 (a favourite of the demo student): the strip holds an express job; its first card's logo is missing on the image server,
    # so that card shows the job type's logo.
    similar = data("job/similar", jobId=1003)
    similar[0]["corpLogo"] = "/upload/corp/gone.png"
    if not any(s["type"] == 2 for s in similar):
        similar[-1]["type"] = 2
    # 1005: more sign-ups than places ("还剩余0人"); 1006: no QQ number ("暂无客服QQ").
    detail = data("job/detail", jobId=1005)
    detail["count"], detail["regiNum"] = 3, 5
    data("job/detail", jobId=1006).pop("qq", None)
    # 1999: the server knows no such job.
    demo.put(variant("job/detail", jobId=1999), None, code=500, info="职位不存在")
    demo.put(variant("job/similar", jobId=1999), [])
