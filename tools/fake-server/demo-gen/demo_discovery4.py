"""Demo cases of the employer page, the link router and the in-app page: an employer without logo
or jobs, a banner and a hot search that open a demo page, a telephone hot search, and the pages
themselves (the about page and a campaign page). Links to the demo server's own pages carry the
server's placeholder, which it replaces by its address. Called by make_demo.py after its build()."""
import os

PLACEHOLDER = "{{KELO_SERVER}}"

PAGE = """<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>%(title)s</title>
<style>
body { margin: 0; font-family: "WenQuanYi Micro Hei", sans-serif; color: #333; background: #f0f0f0; }
header { background: #fe791e; color: #fff; padding: 28px 20px; }
h1 { margin: 0 0 6px; font-size: 22px; }
section { background: #fff; margin: 10px 0; padding: 16px 20px; line-height: 1.7; font-size: 14px; }
img { width: 64px; height: 64px; border-radius: 8px; float: right; margin-left: 12px; }
</style></head>
<body>
<header><h1>%(title)s</h1><div>%(sub)s</div></header>
%(sections)s
</body></html>
"""


def page(title, sub, sections):
    body = "\n".join("<section>%s</section>" % s for s in sections)
    return PAGE % {"title": title, "sub": sub, "sections": body}


def apply(demo):
    files, variant = demo.files, demo.variant
    # Employer 16: no logo and no jobs (an empty strip under "商家职位").
    files[variant("corp/item", corpId=16)]["data"]["logo"] = ""
    demo.put(variant("corp/job/list", corpId=16), [])
    # The first home banner opens the winter campaign page in the app.
    banners = files["banner/list@position=0"]["data"]
    banners[0]["photoInfoUrl"] = PLACEHOLDER + "/pages/winter.html"
    # Hot searches: the campaign page and the customer service's telephone.
    hot = files["hotsk/typeone"]["data"]
    hot.append({"name": "寒假攻略", "clickUrl": PLACEHOLDER + "/pages/winter.html"})
    hot.append({"name": "客服热线", "clickUrl": "kelo://tel=0551-65551234"})

    pages = {
        "about/stu_about.html": page("关于青禾兼职", "大学生身边的兼职平台", [
            "青禾兼职帮助大学生在所在城市找到靠谱的兼职：日结周结、离家近、名企直招。",
            "所有职位均经过人工审核；报名、录用、签到、结算全程可查。",
            "客服热线：0551-65551234（工作日 9:00-18:00）",
        ]),
        "pages/winter.html": page("寒假兼职季", "日结周结 · 离家近 · 名企直招", [
            '<img src="%s/upload/share/logo.png" alt="">' % PLACEHOLDER
            + "寒假期间，合肥、南京、杭州等城市开放上千个学生兼职岗位。",
            "热门岗位：餐厅服务员、商场促销、会展礼仪、家教。",
            "报名提示：完善简历后报名，录用率更高。",
        ]),
    }
    for rel, html in pages.items():
        target = os.path.join(demo.OUT, "images", rel)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(html)
